// The yardstick for the window program's start and idle cost: a bare GLFW +
// Dear ImGui + OpenGL 3 window of the same size that draws 40 rows of text
// once a second and does nothing else. scripts/measure-window.sh runs it
// beside the program. Prints "First frame drawn N ms after the process
// started" once, as the program logs it.
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include <cstdio>

#include "platform/this_process.h"

namespace {

constexpr int ROWS = 40;

using Clear = void (*)(GLbitfield);

void draw(GLFWwindow* window, Clear clear, int frame) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  ImGui::Begin("rows", nullptr, ImGuiWindowFlags_NoDecoration);
  for (int row = 0; row < ROWS; ++row) ImGui::Text("Row %d of frame %d", row, frame);
  ImGui::End();
  ImGui::Render();
  clear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  glfwSwapBuffers(window);
}

}  // namespace

int main() {
  if (glfwInit() != GLFW_TRUE) return 1;
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  GLFWwindow* window = glfwCreateWindow(760, 740, "Bare window", nullptr, nullptr);
  if (!window) return 1;
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  ImGui_ImplGlfw_InitForOpenGL(window, true);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  const auto clear = reinterpret_cast<Clear>(glfwGetProcAddress("glClear"));
  for (int frame = 0; !glfwWindowShouldClose(window); ++frame) {
    draw(window, clear, frame);
    if (frame == 0) {
      if (const auto elapsed = orbilane::milliseconds_since_process_start()) {
        std::printf("First frame drawn %lld ms after the process started\n", *elapsed);
        std::fflush(stdout);
      }
    }
    glfwWaitEventsTimeout(1.0);
  }
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
  glfwDestroyWindow(window);
  glfwTerminate();
  return 0;
}
