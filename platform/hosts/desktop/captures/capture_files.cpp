/*
 * Picks the folder for captures from the settings, then makes it and builds a timestamped path in
 * it. An empty string means failure in both steps, so capture_folder's result can go straight to
 * new_capture_path, which supplies the reason.
 */
#include "platform/hosts/desktop/captures/capture_files.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/hosts/desktop/settings/folders.h"
#include "platform/output/quoted_name.h"

std::string capture_folder(const DesktopSettings& settings) {
  const std::string& chosen = settings.screenshot_folder;
  // Only a lone ~ or a leading ~/ is expanded; "~name/x" is used as it stands.
  if (chosen == "~" || chosen.starts_with("~/")) {
    const std::string home = home_folder();
    return home.empty() ? "" : home + chosen.substr(1);
  }
  if (!chosen.empty()) return chosen;
  return default_pictures_folder();
}

std::string new_capture_path(const std::string& folder, const char* extension, std::string& error) {
  if (folder.empty()) {
    error =
        "no folder for pictures, as HOME names no absolute folder (the settings' "
        "[screenshots] folder or XDG_PICTURES_DIR can name one)";
    return "";
  }
  if (!make_folders(folder)) {
    error = "cannot make the folder " + quoted_name(folder) + ": " + std::strerror(errno);
    return "";
  }
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // strftime stops at whole seconds; the milliseconds tell apart captures made within one second.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  // Captures call this on their worker thread, so the time goes into a local tm, not localtime's
  // shared one.
  localtime_r(&seconds, &local);
  char name[64];
  std::strftime(name, sizeof name, "plasmaworm-%Y-%m-%d-%H%M%S", &local);
  char ending[24];
  std::snprintf(ending, sizeof ending, "-%03d.%s", static_cast<int>(millis), extension);
  return joined_path(folder, name + std::string(ending));
}
