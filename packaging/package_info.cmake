# What the packages say about the program beyond its identity (cmake/ProgramIdentity.cmake):
# the name users see in menus, the one-line description and where to reach its makers.
set(QUILLMERE_DISPLAY_NAME "Quillmere")
set(QUILLMERE_SUMMARY "View students' examination results")
set(QUILLMERE_DESCRIPTION
    "Quillmere shows students' examination results from the Quillmere web application in a \
window of its own. The results live with the service, so the program needs a connection to \
the internet.")
set(QUILLMERE_HOMEPAGE "https://app.quillmere.org/")
set(QUILLMERE_MAINTAINER "Quillmere <desktop@quillmere.org>")
