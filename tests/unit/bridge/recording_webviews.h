/*
 * Stands in for real web views in bridge tests: accepted scripts are kept with their label in call
 * order, so a test compares script text without running any JavaScript.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bridge/webview_scripts.h"

namespace quillmere::testing {

// Records every script the bridge evaluates; web views in `refusing` fail to start scripts.
class RecordingWebviews : public WebviewScripts {
 public:
  struct Evaluation {
    std::string webview_label;
    std::string script;
    bool operator==(const Evaluation&) const = default;
  };

  explicit RecordingWebviews(std::vector<std::string> labels = {"main"})
      : labels_(std::move(labels)) {}

  // A refused script is not recorded. The label is not checked against labels_, so a script for an
  // unlisted web view is accepted.
  bool evaluate(std::string_view webview_label, std::string script) override {
    for (const auto& label : refusing) {
      if (label == webview_label) return false;
    }
    evaluations.push_back({std::string(webview_label), std::move(script)});
    return true;
  }
  std::vector<std::string> webview_labels() const override { return labels_; }

  std::vector<Evaluation> evaluations;
  std::vector<std::string> refusing;

 private:
  std::vector<std::string> labels_;
};

}  // namespace quillmere::testing
