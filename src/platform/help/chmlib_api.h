#pragma once
// The functions of the help library, resolved at run time. The header gives
// only the declarations; nothing links against the library itself.
#include <chm_lib.h>

namespace hh::detail {

struct ChmApi {
  decltype(&::chm_open) open = nullptr;
  decltype(&::chm_close) close = nullptr;
  decltype(&::chm_resolve_object) resolve_object = nullptr;
  decltype(&::chm_retrieve_object) retrieve_object = nullptr;
};

// The loaded library's functions; every member is null while it is not loaded.
const ChmApi& Chm();

}  // namespace hh::detail
