/*
 * Passes the command line to run_launcher, whose result becomes the exit status.
 */
#include "main/startup.h"

int main(int argc, char** argv) {
  return orbilane::run_launcher(argc, argv);
}
