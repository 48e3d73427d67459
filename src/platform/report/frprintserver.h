#pragma once
// Whether the print server answers at all.
namespace fr {

// True when the print server takes the connection but gives no answer within
// `msec` milliseconds (stopped, hung, or a host that never answers): asked
// for its printers, the toolkit would wait for it for good. False when it
// answers, and when there is no server to connect to (the toolkit then
// finds no printer at once). Waits at most about twice `msec`.
bool PrintServerIsSilent(int msec);

}  // namespace fr
