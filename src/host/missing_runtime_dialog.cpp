/*
 * Joins the dialog's fields into one markup string; they are inserted unescaped, so their text
 * must already be valid markup.
 */
#include "host/missing_runtime_dialog.h"

namespace quillmere {

std::string missing_runtime_content_markup(const MissingRuntimeDialog& dialog) {
  std::string text;
  text.append(dialog.first_paragraph).append("\n\n");
  text.append(dialog.link_lead).append("<a href=\"").append(dialog.link).append("\">");
  text.append(dialog.link).append("</a>\n\n");
  text.append(dialog.third_paragraph);
  return text;
}

}  // namespace quillmere
