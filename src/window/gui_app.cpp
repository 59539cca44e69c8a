#include "window/gui_app.h"

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/change_sound.h"
#include "app/frame_loop.h"
#include "app/heartbeat.h"
#include "app/job_thread.h"
#include "app/loop_post.h"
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
#include "platform/notifier.h"
#include "platform/show_request.h"
#include "platform/status_item.h"
#include "platform/this_process.h"
#include "platform/ticker_strip.h"
#include "platform/update_install_route.h"
#include "platform/url_opener.h"
#include "platform/workers.h"
#include "platform/zoneinfo.h"
#include "ui/content_scale.h"
#include "ui/details_window.h"
#include "ui/fonts.h"
#include "ui/frame_digest.h"
#include "ui/update_dialogs.h"
#include "ui/view_style.h"
#include "updater/launch_at_login.h"
#include "updater/update_check.h"
#include "updater/update_install.h"
#include "window/key_latch.h"
#include "window/shortcut_key_codes.h"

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

// Set by the window system's refresh request, cleared by the frame that
// answers it.
std::atomic<bool> g_pixels_lost{true};

void note_input() {
  g_input_frames = 2;
}

// Key presses kept until a frame reads them; GLFW calls back on this thread.
KeyLatch g_key_latch;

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
  // The window system lost the window's pixels (it was uncovered, or shown
  // again): the next frame is put on the screen even if it draws the same.
  glfwSetWindowRefreshCallback(window, [](GLFWwindow*) {
    g_pixels_lost = true;
    note_input();
  });
}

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
std::vector<PixelBuffer> window_icon_images() {
  constexpr std::uint32_t largest = 128;
  std::vector<PixelBuffer> images;
  for (const std::uint32_t side : PROGRAM_ICON_SIZES) {
    if (side <= largest) images.push_back(program_icon(side));
  }
  return images;
}

void set_window_icon(GLFWwindow* window, std::vector<PixelBuffer>& images) {
  std::vector<GLFWimage> icons;
  for (PixelBuffer& image : images) {
    icons.push_back(
        {static_cast<int>(image.width), static_cast<int>(image.height), image.pixels.data()});
  }
  // GLFW copies the pixels.
  glfwSetWindowIcon(window, static_cast<int>(icons.size()), icons.data());
}

// The window's icon images, drawn on a worker while GLFW loads the OpenGL
// driver and makes the window (tens of milliseconds off the start on a
// loaded machine); drawn here when no worker could start.
class EarlyIcon {
 public:
  explicit EarlyIcon(Workers& workers) {
    images_ = done_.get_future();
    const auto error =
        workers.start("icon", [this](std::stop_token) { done_.set_value(window_icon_images()); });
    if (error) images_ = {};
  }

  std::vector<PixelBuffer> take() { return images_.valid() ? images_.get() : window_icon_images(); }

 private:
  std::promise<std::vector<PixelBuffer>> done_;
  std::future<std::vector<PixelBuffer>> images_;
};

GLFWwindow* create_window(EarlyIcon& icon) {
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
  auto images = icon.take();
  set_window_icon(window, images);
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

// What the window shows: a frame that would show the same again is neither
// rasterised nor swapped.
struct ShownFrame {
  std::uint64_t digest = 0;
  int width = 0;
  int height = 0;
  ImU32 background = 0;

  bool operator==(const ShownFrame&) const = default;
};

void draw_frame(GLFWwindow* window, const FrameGl& gl, AppState& state, float content_scale,
                std::optional<ShownFrame>& shown) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  apply_content_scale(ImGui::GetIO(), content_scale);
  g_key_latch.apply(ImGui::GetIO());
  ImGui::NewFrame();
  handle_shortcuts(state, ui::shortcut_keys(GLFW_SHORTCUT_KEY_CODES));
  if (state.window_visible) {
    ui::draw_details_window(state);
    ui::draw_update_dialogs(state);
  }
  ImGui::Render();
  int width = 0;
  int height = 0;
  glfwGetFramebufferSize(window, &width, &height);
  const ImVec4 panel = ui::colour4(ui::PANEL_FILL);
  const ShownFrame next{ui::frame_digest(*ImGui::GetDrawData()), width, height,
                        ImGui::ColorConvertFloat4ToU32(panel)};
  if (!g_pixels_lost.exchange(false) && shown == next) return;
  shown = next;
  gl.viewport(0, 0, width, height);
  gl.clear_color(panel.x, panel.y, panel.z, 1.0f);
  gl.clear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  glfwSwapBuffers(window);
}

// GLFW for the life of the session: initialised first, terminated last.
class GlfwLibrary {
 public:
  GlfwLibrary() : ok_(glfwInit() == GLFW_TRUE) {}
  ~GlfwLibrary() {
    if (ok_) glfwTerminate();
  }
  GlfwLibrary(const GlfwLibrary&) = delete;
  GlfwLibrary& operator=(const GlfwLibrary&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

// The details window with its GL context, hidden until the session shows it.
class MainWindow {
 public:
  MainWindow(const GlfwLibrary& glfw, EarlyIcon& icon)
      : window_(glfw.ok() ? create_window(icon) : nullptr) {}
  ~MainWindow() {
    if (window_) glfwDestroyWindow(window_);
  }
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  GLFWwindow* get() const { return window_; }

 private:
  GLFWwindow* window_;
};

// The loop's waker, closed before the window and GLFW go.
class ClosingWaker {
 public:
  ClosingWaker() : waker_(glfw_loop_waker()) {}
  ~ClosingWaker() { waker_->close(); }
  ClosingWaker(const ClosingWaker&) = delete;
  ClosingWaker& operator=(const ClosingWaker&) = delete;
  LoopWaker& get() const { return *waker_; }

 private:
  std::unique_ptr<LoopWaker> waker_;
};

// The window's fonts, loaded and rasterised on a worker while the window
// and its GL context are made (on a software renderer both take long), for
// the primary monitor's content scale: the window's own is known only once
// it exists, and the rare window that opens at another builds them again.
class EarlyFonts {
 public:
  using Loaded = Result<LoadedWindowFonts>;

  EarlyFonts(const GlfwLibrary& glfw, Workers& workers) {
    if (!glfw.ok()) return;
    float x = 1.0f;
    float y = 1.0f;
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) glfwGetMonitorContentScale(monitor, &x, &y);
    scale_ = x > 0.0f ? x : 1.0f;
    loaded_ = done_.get_future();
    const auto started = workers.start("fonts", [this](std::stop_token) {
      Loaded loaded = load_window_fonts(*atlas_, system_font_lookup(), scale_);
      // The renderer uploads the atlas as RGBA: converted here, not in the
      // first frame.
      unsigned char* pixels = nullptr;
      int width = 0;
      int height = 0;
      if (loaded) {
        atlas_->GetTexDataAsRGBA32(&pixels, &width, &height);
      }
      done_.set_value(std::move(loaded));
    });
    if (!started) loaded_ = {};
  }

  // The atlas, with the fonts loaded at `content_scale`: waits for the
  // worker, or loads them here.
  std::pair<std::unique_ptr<ImFontAtlas>, Loaded> take(float content_scale) {
    std::optional<Loaded> loaded;
    if (loaded_.valid()) loaded = loaded_.get();
    if (!loaded || scale_ != content_scale) {
      loaded = load_window_fonts(*atlas_, system_font_lookup(), content_scale);
    }
    return {std::move(atlas_), std::move(*loaded)};
  }

 private:
  float scale_ = 1.0f;
  std::unique_ptr<ImFontAtlas> atlas_ = std::make_unique<ImFontAtlas>();
  std::promise<Loaded> done_;
  std::future<Loaded> loaded_;
};

// Dear ImGui on the window's GL context, with the window's fonts.
class ImGuiLayer {
 public:
  ImGuiLayer(GLFWwindow* window, EarlyFonts& fonts)
      : frame_gl_(FrameGl::load()), content_scale_(content_scale_of(window)) {
    // ImGui's GLFW back end keeps the input callbacks it finds on the window
    // and calls them from its own: ours go first, or they would replace the
    // back end's and no view would see a key or a click.
    install_input_notes(window);
    // The fonts first: no ImGui context may exist while a worker builds
    // them (ImGui counts its allocations in the current context).
    auto [atlas, loaded] = fonts.take(content_scale_);
    atlas_ = std::move(atlas);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext(atlas_.get());
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!frame_gl_.complete()) {
      status_ = Failure{"the OpenGL context lacks glClear"};
      return;
    }
    if (!loaded) {
      status_ = loaded.failure();
      return;
    }
    ui::use_window_fonts(loaded->fonts);
  }
  ~ImGuiLayer() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
  }
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Success when the layer can draw, or why it cannot.
  const Result<void>& status() const { return status_; }
  const FrameGl& gl() const { return frame_gl_; }
  float content_scale() const { return content_scale_; }

 private:
  // Outlives the context, which only borrows it.
  std::unique_ptr<ImFontAtlas> atlas_;
  FrameGl frame_gl_;
  float content_scale_;
  Result<void> status_;
};

// The application's state and the objects it talks to, made once the
// window can draw. Members go in reverse order: the panel item, the strip
// and the worker objects with threads of their own end before what they
// call into.
class Application {
 public:
  Application(GLFWwindow* window, const AppSettings& settings, const LoopPost& post,
              Workers& workers)
      : appearance_(system_desktop_appearance(post.wake())),
        window_control_(glfw_window_control(window)),
        clipboard_(glfw_clipboard(window)),
        settings_saver_([outcomes = save_outcomes_, post](const AppSettings& s) {
          post([&] { outcomes->push({s, save_settings(s)}); });
        }) {
    state_ = create_state(settings, make_services(post, workers));
    state_.save_outcomes = save_outcomes_;
    state_.update_state = update_state_;
    status_item_ = create_system_status_item(
        tray_menu_labels(),
        TrayEventSinks{post.into(state_.tray_events), post.into(state_.menu_events)});
    state_.status_item = status_item_.get();
    state_.services.notifier = notifier_of(status_item_.get());
    if (status_item_) {
      status_item_->set_menu_checked(TrayMenuItem::launch_at_login, settings.launch_at_login);
    }
    // The floating strip exists from the start, its window only once the
    // setting asks for it; the frame loop shows and hides it.
    strip_ = create_glfw_ticker_strip(post.into(state_.strip.events));
    state_.strip.strip = strip_.get();
  }

  AppState& state() { return state_; }

  // Waits for the settings writes still on their way; the exit status, 1
  // when the file does not hold the settings as the run left them.
  int finish_saves() { return finish_settings_saves(state_, settings_saver_); }

 private:
  AppServices make_services(const LoopPost& post, Workers& workers) {
    AppServices services;
    services.clock = &system_clock_source();
    services.menu_bar = &system_menu_bar();
    services.window = window_control_.get();
    services.clipboard = clipboard_.get();
    services.play_sounds = [start = workers.starter("chime")](std::vector<SoundKind> kinds) {
      start_change_sound(std::move(kinds), system_change_sound_platform(), start);
    };
    services.save_settings = [this](const AppSettings& s) { settings_saver_.save(s); };
    services.set_launch_at_login = [](bool enable) { return set_launch_at_login(enable); };
    services.start_update_check = [state = update_state_, repaint = post.wake(),
                                   start = workers.starter("update-check")] {
      start_update_check(state, repaint, start);
    };
    services.start_update_install =
        [state = update_state_, repaint = post.wake(), start = workers.starter("update-install")](
            const UpdateInfo& info) { start_update_install(info, state, repaint, start); };
    services.update_install_route = system_update_install_route();
    services.url_opener = &system_url_opener();
    services.log_info = [](const std::string& message) { log_info(PROGRAM_LOG_TARGET, message); };
    services.appearance = appearance_.get();
    services.run_in_background = [this, post](std::function<void()> job) {
      background_.run([job = std::move(job), post] { post(job); });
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
    return services;
  }

  // A change of the desktop's light or dark preference wakes the loop; the
  // next frame draws in it.
  std::unique_ptr<DesktopAppearance> appearance_;
  std::unique_ptr<WindowControl> window_control_;
  std::unique_ptr<Clipboard> clipboard_;
  // Ends before the clipboard it calls goes.
  JobThread background_;
  std::shared_ptr<SharedUpdateState> update_state_ = make_update_state();
  // The writer's reports go to the frame loop, which shows a failure.
  std::shared_ptr<EventQueue<SaveOutcome>> save_outcomes_ =
      std::make_shared<EventQueue<SaveOutcome>>();
  SettingsSaver settings_saver_;
  AppState state_;
  std::unique_ptr<StatusItem> status_item_;
  std::unique_ptr<TickerStrip> strip_;
};

// One run of the window program, in phases: each member is set up by its
// constructor in declaration order and torn down in the reverse, so every
// return, an early one included, shuts down in the same order: the workers
// stop, then ImGui, the window and GLFW go.
class WindowSession {
 public:
  WindowSession(const AppSettings& settings, const TakeOver& take_over)
      : early_status_(open(settings, take_over)) {}
  ~WindowSession() { workers_.stop_all(); }
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // The process's exit status: the loop's, or why the session did not open.
  int run() {
    if (early_status_) return *early_status_;
    start_workers();
    return run_loop();
  }

 private:
  std::optional<int> open(const AppSettings& settings, const TakeOver& take_over) {
    if (!window_.get()) return fail(glfw_error_text());
    listen_for_show_requests(workers_, [post = post_] { post([] { g_show_requested = true; }); });
    // The display answered and the window exists: only now may a running
    // copy be ended.
    if (const auto status = take_over()) return status;
    glfwShowWindow(window_.get());
    imgui_.emplace(window_.get(), fonts_);
    if (!imgui_->status()) return fail(imgui_->status().failure().message);
    application_.emplace(window_.get(), settings, post_, workers_);
    return std::nullopt;
  }

  static int fail(const std::string& message) {
    std::cerr << "Error: " << message << '\n';
    return 1;
  }

  void start_workers() {
    AppState& state = application_->state();
    // The checker runs for the life of the session; it only touches the
    // shared update state and wakes the loop. Without it (no thread could be
    // made) the program runs on and only never hears of an update.
    ignore_failure(workers_.start("update-checker",
                                  [state = state.update_state, repaint = post_.wake(),
                                   start = workers_.starter("update-check")](std::stop_token stop) {
                                    update_check_loop(state, repaint, start, std::move(stop));
                                  }));
    update_ticker(state, now_of(state), true);
    std::vector<SoundKind> chime;
    if (state.settings.play_hora_sound) chime.push_back(SoundKind::hora_change);
    if (state.settings.play_sub_hora_sound) chime.push_back(SoundKind::sub_hora_change);
    if (!chime.empty()) state.services.play_sounds(std::move(chime));
    // Without the heartbeat a hidden window still wakes at every Sub-Hora
    // change; it only notices a sleep or a clock change later.
    ignore_failure(
        start_heartbeat(workers_, *state.services.clock, post_.wake(), HEARTBEAT_PERIOD));
  }

  int run_loop() {
    AppState& state = application_->state();
    GLFWwindow* window = window_.get();
    bool first_frame = true;
    while (true) {
      // Shown as a left click on the panel item shows it.
      if (g_show_requested.exchange(false)) {
        state.tray_events->push(TrayEvent{TrayButton::left, TrayClickKind::pressed});
      }
      const bool close_requested = glfwWindowShouldClose(window) == GLFW_TRUE;
      if (close_requested) glfwSetWindowShouldClose(window, GLFW_FALSE);
      if (begin_frame(state, close_requested) == FrameOutcome::quit) break;
      // A hidden window keeps no pixels to show again.
      if (!state.window_visible) shown_.reset();
      if (state.window_visible) {
        draw_frame(window, imgui_->gl(), state, imgui_->content_scale(), shown_);
        if (state.quit_requested) break;
        if (std::exchange(first_frame, false)) after_first_frame(state);
      }
      wait_for_next_frame(state);
    }
    return application_->finish_saves();
  }

  static void after_first_frame(const AppState& state) {
    // The renderer has its copy of the font texture now; ours goes.
    ImGui::GetIO().Fonts->ClearTexData();
    if (const auto elapsed = milliseconds_since_process_start()) {
      state.services.log_info("First frame drawn " + std::to_string(*elapsed) +
                              " ms after the process started");
    }
  }

  static void wait_for_next_frame(const AppState& state) {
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

  GlfwLibrary glfw_;
  // Stopped and joined by the destructor's body, before any member goes,
  // while the waker they post to is still open.
  Workers workers_;
  EarlyFonts fonts_{glfw_, workers_};
  EarlyIcon icon_{workers_};
  MainWindow window_{glfw_, icon_};
  ClosingWaker waker_;
  LoopPost post_{waker_.get()};
  std::optional<ImGuiLayer> imgui_;
  std::optional<Application> application_;
  // Made by open(), so after every member it fills.
  std::optional<int> early_status_;
  std::optional<ShownFrame> shown_;
};

}  // namespace

int run_gui_application(const AppSettings& settings, const TakeOver& take_over) {
  WindowSession session(settings, take_over);
  return session.run();
}

}  // namespace orbilane
