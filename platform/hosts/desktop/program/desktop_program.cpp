#include "platform/hosts/desktop/program/desktop_program.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/game_options.h"

#include "platform/hosts/desktop/program/desktop_host.h"
#include "platform/hosts/desktop/program/desktop_options.h"
#include "platform/hosts/desktop/program/rounds.h"
#include "platform/hosts/desktop/settings/folders.h"
#include "platform/hosts/desktop/settings/settings_file.h"
#include "platform/machine/pc.h"
#include "platform/output/output_file.h"
#include "platform/output/quoted_name.h"
#include "platform/player/kept_game_file.h"

namespace {

void warn(const std::string& message) { std::fprintf(stderr, "plasmaworm: %s\n", message.c_str()); }

// What the command line asks for counts over the file, for this game only.
DesktopSettings chosen_settings(DesktopSettings settings, const DesktopOptions& options) {
  // The option can only turn fullscreen on; without it the file's choice stands.
  if (options.fullscreen) settings.fullscreen = true;
  if (options.window) settings.window = options.window;
  if (options.scaling) settings.scaling = *options.scaling;
  return settings;
}

int play_desktop_program(int argc, const char* const argv[], GameProgram game) {
  const DesktopCommandLine line = read_desktop_options(argc, argv);
  switch (line.request) {
    case DesktopRequest::Help: std::fputs(desktop_usage().c_str(), stdout); return 0;
    case DesktopRequest::Version: std::puts("plasmaworm " PLASMAWORM_VERSION); return 0;
    case DesktopRequest::Refuse:
      warn(line.error + " (plasmaworm --help lists the options)");
      return 2;
    case DesktopRequest::Play: break;
  }

  std::string error;
  const std::optional<std::string>& record = line.options.record;
  KeptGameFile record_file;
  if (record && !open_kept_game(*record, record_file, error)) {
    warn("--record: " + error);
    return 2;
  }

  std::string no_path;
  const std::string path =
      line.options.config ? *line.options.config : default_settings_path(no_path);
  if (path.empty()) warn(no_path);
  // The settings are read, and may be written, where the game would be kept.
  if (record && !path.empty() && output_reads_as(record_file.output, path)) {
    warn("--record: cannot keep the game in " + quoted_name(*record) +
         ": the settings are read from it");
    return 2;
  }
  DesktopSettings file;
  const SettingsFileText text =
      path.empty() ? SettingsFileText{} : read_settings_file(path, file, warn);
  if (!text.refused.empty()) {
    warn(text.refused);
    return 2;
  }
  DesktopHost& host = desktop_host();
  host.settings = chosen_settings(file, line.options);

  const CardRounds rounds = line.options.title_card ? play_between_cards(host, game, argc, argv)
                                                    : CardRounds{game(argc, argv), 1};
  // A lost display fails the run; the game played until then is kept.
  int status = host.display_lost ? 1 : rounds.status;
  // The game was handed every argument, options and their values too (a
  // value may even be one of its keywords): the keywords kept are those it
  // read from them all.
  KeptGame kept{{}, the_pc().keyboard.player.log.keys};
  read_keywords(kept.keywords, argc, argv);
  if (record && rounds.games > 0 && rounds.status == 0 && !keep_game(record_file, kept, error)) {
    warn("cannot keep the game: " + error);
    status = 1;
  }

  if (window_changed(host.memory) && !path.empty()) {
    // Read again: the player may have edited the file while the game ran,
    // and only the window's keys are the program's to change. What it
    // warned of was said when the game started.
    DesktopSettings now;
    const SettingsFileText text_now = read_settings_file(path, now, [](const std::string&) {});
    remember_window(host.memory, file);
    if (!text_now.refused.empty())
      warn("cannot remember the window: " + text_now.refused);
    else if (!write_settings_file(path, text_now, file, error))
      warn("cannot remember the window: " + error);
  }
  return status;
}

}  // namespace

int run_desktop_program(int argc, const char* const argv[], GameProgram game) {
  const int status = play_desktop_program(argc, argv, game);
  // With the display lost, SDL's connections and the GL driver's threads
  // were left as they were (letting go of them would end the process in
  // Xlib); the C library's end would run the driver's destructors under
  // those threads, which then crash. Once the program's own files are
  // written and closed, the process ends at once.
  if (desktop_host().display_lost) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
