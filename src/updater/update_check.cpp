/*
 * Finds out whether a newer release exists and publishes the answer in the shared update state. A
 * check first claims the state as Checking, then a worker asks the product site's manifest and,
 * failing that, the release service, both through curl. The version found is compared with the
 * running one, and the outcome is published as Available, UpToDate or Failed unless an
 * installation has begun meanwhile. A stoppable loop repeats the check periodically.
 */
#include "updater/update_check.h"

#include "core/version.h"
#include "platform/log.h"
#include "platform/unicode_text.h"
#include "updater/json_string_field.h"
#include "updater/version_triple.h"

namespace orbilane {
namespace {

// With -f an HTTP error becomes a non-zero exit status, which both callers of fetch test; -sS
// hides the progress meter but keeps error messages. The time limit ends a stalled request after
// 10 seconds.
const std::vector<std::string> CURL_CHECK_OPTIONS = [] {
  std::vector<std::string> options{"curl", "-fsSL"};
  options.insert(options.end(), std::begin(CURL_HTTPS_ONLY), std::end(CURL_HTTPS_ONLY));
  options.insert(options.end(), {"--max-time", "10"});
  return options;
}();

std::string site_download(std::string_view file) {
  return std::string(SITE_URL) + "/downloads/" + std::string(file);
}

UpdateInfo with_default_urls(UpdateInfo info) {
  info.macos_url = site_download("Orbilane-macos-universal.dmg");
  info.windows_setup_url = site_download("Orbilane-windows-x64-setup.exe");
  info.windows_portable_url = site_download("Orbilane-windows-x64.exe");
  return info;
}

Result<ProcessOutput> fetch(ProgramRunner& programs, std::vector<std::string> headers,
                            const std::string& url) {
  // A copy, so one request's headers and address never reach the next.
  auto argv = CURL_CHECK_OPTIONS;
  argv.insert(argv.end(), headers.begin(), headers.end());
  argv.push_back(url);
  return programs.run_capturing(argv);
}

// The manifest on the product site. Any failure here is silent: the caller
// goes on to the release service.
std::optional<UpdateInfo> manifest_release(ProgramRunner& programs) {
  const auto output = fetch(programs, {}, update_manifest_url());
  if (!output || output->exit_status != 0 || !is_valid_utf8(output->standard_output)) {
    return std::nullopt;
  }
  const std::string_view text = output->standard_output;
  // The version is the one field a manifest must have; without it the manifest counts as unusable
  // and the release service is asked. Other missing fields fall back to empty text or the default
  // download addresses.
  auto version = json_string_field(text, "version");
  if (!version) return std::nullopt;
  const auto field = [&](std::string_view key, std::string fallback) {
    return json_string_field(text, key).value_or(std::move(fallback));
  };
  const UpdateInfo defaults = with_default_urls({});
  return UpdateInfo{
      .version = std::move(*version),
      .published_at = field("publishedAt", ""),
      .notes = field("notes", ""),
      .macos_url = field("macosUrl", defaults.macos_url),
      .windows_setup_url = field("windowsSetupUrl", defaults.windows_setup_url),
      .windows_portable_url = field("windowsPortableUrl", defaults.windows_portable_url),
  };
}

// The latest release on the release service, or why the check failed.
Result<UpdateInfo> service_release(ProgramRunner& programs) {
  const auto result = fetch(
      programs, {"-H", "Accept: application/vnd.github+json", "-H", "User-Agent: Orbilane-Updater"},
      latest_release_url());
  if (!result) {
    return Failure{"Failed to invoke curl for update check: " + result.failure().message,
                   result.failure().kind};
  }
  const ProcessOutput& output = *result;
  // Covers every non-zero curl exit, HTTP errors and timeouts included, not just an unreachable
  // host.
  if (output.exit_status != 0) {
    return Failure{"Unable to reach update server at " + std::string(SITE_HOST)};
  }
  if (!is_valid_utf8(output.standard_output)) {
    return Failure{"Invalid UTF-8 in release response", FailureKind::damaged};
  }
  const auto tag = json_string_field(output.standard_output, "tag_name");
  if (!tag) return Failure{"Could not parse latest release version", FailureKind::damaged};
  // Strips leading v's: "v1.4.0" gives index 1 and so "1.4.0". For a tag of nothing but v's, or an
  // empty one, the search returns npos; the min turns that into the tag's size, giving an empty
  // version where substr would otherwise throw.
  const auto version = tag->substr(std::min(tag->find_first_not_of("vV"), tag->size()));
  UpdateInfo info = with_default_urls({});
  info.version = version;
  info.notes = json_string_field(output.standard_output, "name").value_or("");
  return info;
}

// A version that does not parse, on either side, never counts as newer.
bool is_newer(std::string_view release) {
  const auto running = parse_version_triple(CURRENT_VERSION);
  const auto candidate = parse_version_triple(release);
  return running && candidate && *candidate > *running;
}

// Repaints even when the outcome is withheld.
void publish(SharedUpdateState& state, const RepaintRequest& repaint, UpdateState outcome) {
  // An installation begun while this check ran owns the state now; a check
  // result must not hide its progress or re-offer the release.
  state.change_if([&](const UpdateState& now) -> std::optional<UpdateState> {
    if (now.installing()) return std::nullopt;
    return std::move(outcome);
  });
  if (repaint) repaint();
}

void fail_check(SharedUpdateState& state, const RepaintRequest& repaint, std::string message) {
  // Logged first, since the next line moves the message away.
  log_warn(UPDATER_LOG_TARGET, "Update check failed: " + message);
  publish(state, repaint, {UpdateState::Failed{std::move(message)}});
}

}  // namespace

std::string update_manifest_url() {
  return site_download("version.json");
}

std::string latest_release_url() {
  return "https://" + std::string(RELEASE_API_HOST) + "/repos/Quillmoor/Orbilane/releases/latest";
}

void run_update_check(SharedUpdateState& state, const RepaintRequest& repaint,
                      ProgramRunner& programs) {
  auto manifest = manifest_release(programs);
  // A manifest with a version settles the check, even when that version is old or does not parse;
  // the service is asked only when there is no usable manifest.
  Result<UpdateInfo> release =
      manifest ? Result<UpdateInfo>(std::move(*manifest)) : service_release(programs);
  if (!release) {
    fail_check(state, repaint, release.failure().message);
    return;
  }
  UpdateInfo& info = *release;
  // A release whose version cannot be parsed also ends here, as UpToDate rather than Failed.
  if (!is_newer(info.version)) {
    publish(state, repaint, {UpdateState::UpToDate{std::string(CURRENT_VERSION)}});
    return;
  }
  log_info(UPDATER_LOG_TARGET, "New Orbilane update available: v" + info.version + " (current: v" +
                                   std::string(CURRENT_VERSION) + ")");
  publish(state, repaint, {UpdateState::Available{std::move(info)}});
}

void start_update_check(const std::shared_ptr<SharedUpdateState>& state,
                        const RepaintRequest& repaint, const ThreadStarter& start_thread,
                        ProgramRunner& programs) {
  // Refuses while a check or an installation is under way, so repeated requests do not pile up
  // threads. Every other state, Failed included, may be replaced by a new check.
  const bool started = state->change_if([](const UpdateState& now) -> std::optional<UpdateState> {
    if (now.is<UpdateState::Checking>() || now.installing()) return std::nullopt;
    return UpdateState{UpdateState::Checking{}};
  });
  if (!started) return;
  if (repaint) repaint();
  // The worker holds its own share of the state, which therefore outlives the caller if need be.
  // The runner is captured by reference and must outlive the thread.
  const Result<void> started_thread =
      start_thread([state, repaint, &programs] { run_update_check(*state, repaint, programs); });
  // No worker will report, so the state must leave Checking here; otherwise every later check
  // would be refused.
  if (!started_thread) {
    fail_check(*state, repaint,
               "Failed to start update check: " + started_thread.failure().message);
  }
}

void start_update_check(const std::shared_ptr<SharedUpdateState>& state,
                        const RepaintRequest& repaint, const ThreadStarter& start_thread) {
  start_update_check(state, repaint, start_thread, system_program_runner());
}

void update_check_loop(const std::function<void()>& start_check, Clock& clock,
                       std::stop_token stop) {
  // A false return ends the loop, here before any check has been started.
  if (!clock.sleep_for(FIRST_UPDATE_CHECK_DELAY, stop)) return;
  // start_check returns at once, so the period runs from start to start.
  do {
    start_check();
  } while (clock.sleep_for(UPDATE_CHECK_PERIOD, stop));
}

void update_check_loop(std::shared_ptr<SharedUpdateState> state, RepaintRequest repaint,
                       const ThreadStarter& start_thread, std::stop_token stop) {
  // Capturing by reference is sound because the loop runs inside this call, which returns only
  // when the loop ends.
  update_check_loop([&] { start_update_check(state, repaint, start_thread); },
                    system_clock_source(), std::move(stop));
}

}  // namespace orbilane
