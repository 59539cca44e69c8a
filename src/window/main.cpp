/*
 * Passes the command line and run_gui_application to run_process and returns its result.
 */
#include "main/startup.h"
#include "window/gui_app.h"

int main(int argc, char** argv) {
  return orbilane::run_process(argc, argv, orbilane::run_gui_application);
}
