// The exit status of orven-cli.
#pragma once

inline constexpr int EXIT_STATUS_DONE = 0;
// A controller operation failed, or a file could not be read or written.
inline constexpr int EXIT_STATUS_FAILED = 1;
// Unknown command, option or key, or a value that is refused.
inline constexpr int EXIT_STATUS_USAGE = 2;
// No controller answered.
inline constexpr int EXIT_STATUS_NO_CONTROLLER = 3;
// Ctrl-C: the work stopped at the first safe point (128 + SIGINT, as shells report it).
inline constexpr int EXIT_STATUS_INTERRUPTED = 130;
