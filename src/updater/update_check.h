// Finding out whether a newer release has been published: the product
// site's manifest first, the release service's latest release as fallback,
// both fetched by running curl.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/program_runner.h"
#include "platform/workers.h"
#include "updater/update_state.h"

namespace orbilane {

// curl's options for every request of the updater: TLS only, for the first
// request and for every redirect (a redirect to plain HTTP would let anyone
// on the way answer for the site).
inline constexpr std::string_view CURL_HTTPS_ONLY[] = {"--proto", "=https", "--proto-redir",
                                                       "=https"};

inline constexpr std::chrono::seconds FIRST_UPDATE_CHECK_DELAY{3};
inline constexpr std::chrono::seconds UPDATE_CHECK_PERIOD{21600};

std::string update_manifest_url();
std::string latest_release_url();

// Sets Checking and starts one check on a thread of `start_thread`, then
// returns; does nothing while a check or an installation runs (the test and
// the change are one step under the lock). When no thread can be started the
// check fails at once, so the state never stays Checking.
void start_update_check(const std::shared_ptr<SharedUpdateState>& state,
                        const RepaintRequest& repaint, const ThreadStarter& start_thread);
void start_update_check(const std::shared_ptr<SharedUpdateState>& state,
                        const RepaintRequest& repaint, const ThreadStarter& start_thread,
                        ProgramRunner& programs);

// One check, on the calling thread: sets UpToDate, Available or Failed and
// asks for a repaint. It never starts an installation, and leaves the state
// alone when an installation has begun meanwhile.
void run_update_check(SharedUpdateState& state, const RepaintRequest& repaint,
                      ProgramRunner& programs);

// The body of the checker thread: the first check 3 s after start, then one
// every 21600 s from start to start, each on a thread of `start_thread`,
// until `stop` is requested.
void update_check_loop(std::shared_ptr<SharedUpdateState> state, RepaintRequest repaint,
                       const ThreadStarter& start_thread, std::stop_token stop);
// The same schedule with the start of a check and the clock passed in.
void update_check_loop(const std::function<void()>& start_check, Clock& clock,
                       std::stop_token stop);

}  // namespace orbilane
