// Gives the shared precompiled GoogleTest header a target to be built for;
// the test executables reuse it.
