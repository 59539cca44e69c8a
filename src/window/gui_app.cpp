#include "window/gui_app.h"

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "app/app_state.h"
#include "app/change_sound.h"
#include "app/frame_loop.h"
#include "app/heartbeat.h"
#include "app/job_thread.h"
#include "app/settings_actions.h"
#include "app/settings_saver.h"
#include "core/version.h"
#include "icon/pixel_buffer.h"
#include "icon/status_icon.h"
#include "main/atlas_file.h"
#include "main/settings_file.h"
#include "platform/clock.h"
#include "platform/desktop_appearance.h"
#include "platform/font_lookup.h"
#include "platform/glfw_window.h"
#include "platform/log.h"
#include "platform/menu_bar.h"
#include "platform/show_request.h"
#include "platform/status_item.h"
#include "platform/ticker_strip.h"
#include "platform/update_install_route.h"
#include "platform/url_opener.h"
#include "platform/zoneinfo.h"
#include "ui/content_scale.h"
#include "ui/details_window.h"
#include "ui/fonts.h"
#include "ui/key_latch.h"
#include "ui/update_dialogs.h"
#include "ui/view_style.h"
#include "updater/launch_at_login.h"
#include "updater/update_check.h"
#include "updater/update_install.h"

namespace orbilane {
namespace {

constexpr int WINDOW_WIDTH = 760;
constexpr int WINDOW_HEIGHT = 740;
constexpr int MIN_WIDTH = 600;
constexpr int MIN_HEIGHT = 500;

// Input changes what a view draws only in the frame after the one that saw
// it, so every input event is followed by a few frames at once.
std::atomic<int> g_input_frames{0};
// Another start asked for the window (`orbilane --show`).
std::atomic<bool> g_show_requested{false};

void note_input() {
  g_input_frames = 2;
}

// Key presses kept until a frame reads them; GLFW calls back on this thread.
ui::KeyLatch g_key_latch;

void install_input_notes(GLFWwindow* window) {
  glfwSetCursorPosCallback(window, [](GLFWwindow*, double, double) { note_input(); });
  glfwSetMouseButtonCallback(window, [](GLFWwindow*, int, int, int) { note_input(); });
  glfwSetScrollCallback(window, [](GLFWwindow*, double, double) { note_input(); });
  glfwSetKeyCallback(window, [](GLFWwindow*, int key, int, int action, int mods) {
    g_key_latch.on_key(key, action, mods);
    note_input();
  });
  glfwSetCharCallback(window, [](GLFWwindow*, unsigned) { note_input(); });
  glfwSetWindowSizeCallback(window, [](GLFWwindow*, int, int) { note_input(); });
}

struct GlfwSession {
  bool ok = glfwInit() == GLFW_TRUE;
  ~GlfwSession() {
    if (ok) glfwTerminate();
  }
};

std::string glfw_error_text() {
  const char* description = nullptr;
  glfwGetError(&description);
  return description ? description : "the window system is not available";
}

// The program's badge as the window's icon, so task bars and window
// switchers show it rather than a generic one, whether the program is
// installed (with its icon theme entry) or run from the build folder. Sizes
// up to 128: window managers scale from the nearest, and larger images only
// swell the window's icon property.
void set_window_icon(GLFWwindow* window) {
  constexpr std::uint32_t largest = 128;
  std::vector<PixelBuffer> images;
  for (const std::uint32_t side : PROGRAM_ICON_SIZES) {
    if (side <= largest) images.push_back(program_icon(side));
  }
  std::vector<GLFWimage> icons;
  for (PixelBuffer& image : images) {
    icons.push_back(
        {static_cast<int>(image.width), static_cast<int>(image.height), image.pixels.data()});
  }
  // GLFW copies the pixels.
  glfwSetWindowIcon(window, static_cast<int>(icons.size()), icons.data());
}

GLFWwindow* create_window() {
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  // The window class the installed desktop entry names (StartupWMClass), so
  // that docks and task bars put the window under the program's icon; GLFW
  // would otherwise use the title, version and all.
  glfwWindowHintString(GLFW_X11_CLASS_NAME, "orbilane");
  glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "orbilane");
  // Shown only once its icon is on it (so no task bar first shows the window
  // manager's stand-in icon) and this copy has taken over from a running one.
  // GLFW's focus on showing would ask for activation with a time stamp of 0; a
  // newly mapped window gets the focus from the window manager anyway.
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  glfwWindowHint(GLFW_FOCUS_ON_SHOW, GLFW_FALSE);
  const std::string title = "Orbilane v" + std::string(CURRENT_VERSION);
  GLFWwindow* window =
      glfwCreateWindow(WINDOW_WIDTH, WINDOW_HEIGHT, title.c_str(), nullptr, nullptr);
  if (!window) return nullptr;
  glfwSetWindowSizeLimits(window, MIN_WIDTH, MIN_HEIGHT, GLFW_DONT_CARE, GLFW_DONT_CARE);
  set_window_icon(window);
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  return window;
}

float content_scale_of(GLFWwindow* window) {
  float x = 1.0f;
  float y = 1.0f;
  glfwGetWindowContentScale(window, &x, &y);
  return x > 0.0f ? x : 1.0f;
}

// Milliseconds since the process started, from the kernel's record of it.
std::optional<long long> milliseconds_since_process_start() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto after_name = text.rfind(')');
  if (after_name == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(after_name + 2));
  std::string field;
  // Field 22 of the record, counted from the state (field 3).
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  timespec boot{};
  if (!fields || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return std::nullopt;
  const long long start_ms = std::stoll(field) * 1000 / sysconf(_SC_CLK_TCK);
  return boot.tv_sec * 1000LL + boot.tv_nsec / 1000000 - start_ms;
}

// The frame's own GL calls, looked up from the current context rather than
// linked: linking libOpenGL would load it, and what it pulls in, into every
// print mode too. The renderer finds its functions the same way.
struct FrameGl {
  using Viewport = void (*)(GLint, GLint, GLsizei, GLsizei);
  using ClearColor = void (*)(GLfloat, GLfloat, GLfloat, GLfloat);
  using Clear = void (*)(GLbitfield);
  Viewport viewport = nullptr;
  ClearColor clear_color = nullptr;
  Clear clear = nullptr;

  static FrameGl load() {
    return {reinterpret_cast<Viewport>(glfwGetProcAddress("glViewport")),
            reinterpret_cast<ClearColor>(glfwGetProcAddress("glClearColor")),
            reinterpret_cast<Clear>(glfwGetProcAddress("glClear"))};
  }
  bool complete() const { return viewport && clear_color && clear; }
};

void draw_frame(GLFWwindow* window, const FrameGl& gl, AppState& state, float content_scale) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  apply_content_scale(ImGui::GetIO(), content_scale);
  g_key_latch.apply(ImGui::GetIO());
  ImGui::NewFrame();
  handle_shortcuts(state, ui::shortcut_keys());
  if (state.window_visible) {
    ui::draw_details_window(state);
    ui::draw_update_dialogs(state);
  }
  ImGui::Render();
  int width = 0;
  int height = 0;
  glfwGetFramebufferSize(window, &width, &height);
  gl.viewport(0, 0, width, height);
  const ImVec4 panel = ui::colour4(ui::PANEL_FILL);
  gl.clear_color(panel.x, panel.y, panel.z, 1.0f);
  gl.clear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  glfwSwapBuffers(window);
}

}  // namespace

int run_gui_application(const AppSettings& settings, const TakeOver& take_over) {
  GlfwSession glfw;
  GLFWwindow* window = glfw.ok ? create_window() : nullptr;
  if (!window) {
    std::cerr << "Error: " << glfw_error_text() << '\n';
    return 1;
  }
  listen_for_show_requests([] {
    g_show_requested = true;
    glfwPostEmptyEvent();
  });
  // The display answered and the window exists: only now may a running
  // copy be ended.
  if (const auto status = take_over()) return *status;
  glfwShowWindow(window);
  const FrameGl frame_gl = FrameGl::load();
  if (!frame_gl.complete()) {
    std::cerr << "Error: the OpenGL context lacks glClear\n";
    return 1;
  }
  install_input_notes(window);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  ImGui_ImplGlfw_InitForOpenGL(window, true);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  const float content_scale = content_scale_of(window);
  auto loaded = load_window_fonts(*io.Fonts, system_font_lookup(), content_scale);
  if (auto* error = std::get_if<std::string>(&loaded)) {
    std::cerr << "Error: " << *error << '\n';
    return 1;
  }
  ui::use_window_fonts(std::get<LoadedWindowFonts>(loaded).fonts);
  // A change of the desktop's light or dark preference wakes the loop; the
  // next frame draws in it.
  const std::unique_ptr<DesktopAppearance> appearance =
      system_desktop_appearance([] { glfwPostEmptyEvent(); });

  const std::unique_ptr<WindowControl> window_control = glfw_window_control(window);
  const std::unique_ptr<Clipboard> clipboard = glfw_clipboard(window);
  // Ends before the clipboard it calls goes.
  JobThread background;
  const auto update_state = make_update_state();
  const RepaintRequest repaint = [] { glfwPostEmptyEvent(); };
  // The writer's reports go to the frame loop, which shows a failure.
  const auto save_outcomes = std::make_shared<EventQueue<SaveOutcome>>();
  SettingsSaver settings_saver([save_outcomes](const AppSettings& s) {
    save_outcomes->push({s, save_settings(s)});
    glfwPostEmptyEvent();
  });

  AppServices services;
  services.clock = &system_clock_source();
  services.menu_bar = &system_menu_bar();
  services.window = window_control.get();
  services.clipboard = clipboard.get();
  services.play_sounds = [](std::vector<SoundKind> kinds) { start_change_sound(std::move(kinds)); };
  services.save_settings = [&settings_saver](const AppSettings& s) { settings_saver.save(s); };
  services.set_launch_at_login = [](bool enable) { return set_launch_at_login(enable); };
  services.start_update_check = [update_state, repaint] {
    start_update_check(update_state, repaint);
  };
  services.start_update_install = [update_state, repaint](const UpdateInfo& info) {
    start_update_install(info, update_state, repaint);
  };
  services.update_install_route = system_update_install_route();
  services.url_opener = &system_url_opener();
  services.log_info = [](const std::string& message) { log_info(PROGRAM_LOG_TARGET, message); };
  services.appearance = appearance.get();
  services.run_in_background = [&background](std::function<void()> job) {
    background.run([job = std::move(job)] {
      job();
      glfwPostEmptyEvent();
    });
  };
  services.look_at_settings_file = [](const std::string& known_stamp) {
    return look_at_settings_file(known_stamp);
  };
  services.report_failure = [](const std::string& message) {
    std::cerr << "Error: " << message << '\n';
    log_warn(PROGRAM_LOG_TARGET, message);
  };
  services.load_atlas = [] { return load_atlas(); };
  services.zone_names = [] { return zoneinfo_names(); };
  AppState state = create_state(settings, services);
  state.save_outcomes = save_outcomes;
  state.update_state = update_state;

  std::unique_ptr<StatusItem> status_item = create_system_status_item(
      tray_menu_labels(), TrayEventSinks{[queue = state.tray_events](TrayEvent event) {
                                           queue->push(event);
                                           glfwPostEmptyEvent();
                                         },
                                         [queue = state.menu_events](TrayMenuItem item) {
                                           queue->push(item);
                                           glfwPostEmptyEvent();
                                         }});
  state.status_item = status_item.get();
  if (status_item)
    status_item->set_menu_checked(TrayMenuItem::launch_at_login, settings.launch_at_login);
  // The floating strip's window exists from the start, hidden until the
  // setting asks for it; the frame loop shows and hides it.
  const std::unique_ptr<TickerStrip> strip =
      create_glfw_ticker_strip([queue = state.strip.events](StripEvent event) {
        queue->push(event);
        glfwPostEmptyEvent();
      });
  state.strip.strip = strip.get();

  // The checker runs for the life of the process; it only touches the
  // shared update state and asks for repaints.
  try {
    std::thread([update_state, repaint] { update_check_loop(update_state, repaint); }).detach();
  } catch (const std::system_error&) {
  }
  update_ticker(state, now_of(state), true);
  std::vector<SoundKind> chime;
  if (settings.play_hora_sound) chime.push_back(SoundKind::hora_change);
  if (settings.play_sub_hora_sound) chime.push_back(SoundKind::sub_hora_change);
  if (!chime.empty()) services.play_sounds(std::move(chime));

  Heartbeat heartbeat(
      *services.clock, [] { glfwPostEmptyEvent(); }, HEARTBEAT_PERIOD);
  bool first_frame = true;
  while (true) {
    // Shown as a left click on the panel item shows it.
    if (g_show_requested.exchange(false)) {
      state.tray_events->push(TrayEvent{TrayButton::left, TrayClickKind::pressed});
    }
    const bool close_requested = glfwWindowShouldClose(window) == GLFW_TRUE;
    if (close_requested) glfwSetWindowShouldClose(window, GLFW_FALSE);
    if (begin_frame(state, close_requested) == FrameOutcome::quit) break;
    if (state.window_visible) {
      draw_frame(window, frame_gl, state, content_scale);
      if (state.quit_requested) break;
      if (std::exchange(first_frame, false)) {
        // The renderer has its copy of the font texture now; ours goes.
        io.Fonts->ClearTexData();
        if (const auto elapsed = milliseconds_since_process_start()) {
          services.log_info("First frame drawn " + std::to_string(*elapsed) +
                            " ms after the process started");
        }
      }
    }
    std::chrono::milliseconds delay = next_frame_delay(state);
    if (g_input_frames > 0) {
      --g_input_frames;
      delay = std::chrono::milliseconds{0};
    }
    if (delay.count() == 0) {
      glfwPollEvents();
    } else {
      glfwWaitEventsTimeout(static_cast<double>(delay.count()) / 1000.0);
    }
  }

  heartbeat.stop();
  const int status = finish_settings_saves(state, settings_saver);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplGlfw_Shutdown();
  ImGui::DestroyContext();
  glfwDestroyWindow(window);
  return status;
}

}  // namespace orbilane
