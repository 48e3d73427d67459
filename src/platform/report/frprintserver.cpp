#include "frprintserver.h"

#include <cups/cups.h>

#include <cerrno>
#include <memory>

namespace fr {

namespace {

// Gives up at the first wait that runs out.
int GiveUp(http_t*, void*) { return 0; }

}  // namespace

bool PrintServerIsSilent(int msec) {
  // The server the toolkit asks: CUPS_SERVER, the client's configuration or
  // the local scheduler. A connection of its own, closed before this returns,
  // so an answer that comes late reaches nothing.
  errno = 0;
  std::unique_ptr<http_t, void (*)(http_t*)> http(
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, msec, nullptr),
      httpClose);
  if (!http) return errno == ETIMEDOUT;
  httpSetTimeout(http.get(), msec / 1000.0, GiveUp, nullptr);
  // The lightest question: the default printer. Any answer, an error too, is
  // an answer.
  ipp_t* response = cupsDoRequest(http.get(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
  if (response) {
    ippDelete(response);
    return false;
  }
  return httpError(http.get()) == ETIMEDOUT;
}

}  // namespace fr
