#pragma once
// The program's version is the project's own, project(Orvalen VERSION ...) in
// the top CMakeLists.txt, which the build hands as ORVALEN_VERSION, a string
// literal, to every target that links the texts (texts/CMakeLists.txt): the
// windows' captions and About lines, both programs' --version and the tests
// spell it within their own literals, so all say the same.

#ifndef ORVALEN_VERSION
#error "ORVALEN_VERSION comes from the build: link the texts library"
#endif
