#include "hh.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "chmlib_api.h"
#include "application.h"
#include "messagebox.h"
#include "hhviewer.h"

namespace hh {

THtmlHelpA HtmlHelpA = nullptr;

namespace {

std::string& LibraryName() {
  static std::string name = "libchm.so.1";
  return name;
}

void* Library = nullptr;
detail::ChmApi Api;
bool Installed = false;

// The library counts as installed when the file it was loaded from can be
// read.
bool LibraryFileReadable(void* handle) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name || !*map->l_name)
    return false;
  return access(map->l_name, R_OK) == 0;
}

}  // namespace

namespace detail {
const ChmApi& Chm() { return Api; }
}  // namespace detail

bool HtmlHelpInstalled() { return Installed; }

void SetLibraryNameForTesting(const char* soname) { LibraryName() = soname ? soname : ""; }

void UnitInitialization() {
  if (Library) return;
  Library = dlopen(LibraryName().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!Library) return;
  detail::ChmApi api;
  api.open = reinterpret_cast<decltype(api.open)>(dlsym(Library, "chm_open"));
  api.close = reinterpret_cast<decltype(api.close)>(dlsym(Library, "chm_close"));
  api.resolve_object = reinterpret_cast<decltype(api.resolve_object)>(dlsym(Library, "chm_resolve_object"));
  api.retrieve_object =
      reinterpret_cast<decltype(api.retrieve_object)>(dlsym(Library, "chm_retrieve_object"));
  if (!api.open || !api.close || !api.resolve_object || !api.retrieve_object) {
    // Not the help library: as if it could not be loaded.
    dlclose(Library);
    Library = nullptr;
    return;
  }
  Api = api;
  HtmlHelpA = &detail::ViewerHtmlHelp;
  Installed = LibraryFileReadable(Library);
}

void UnitFinalization() {
  // A viewer still open holds an open file of the library.
  detail::DestroyAllViewers();
  HtmlHelpA = nullptr;
  Installed = false;
  Api = detail::ChmApi{};
  if (Library) {
    dlclose(Library);
    Library = nullptr;
  }
}

void ShowNotInstalledMessage() {
  ShowMessageBox(QMessageBox::Warning, TApplication::Title(), QStringLiteral("MS Html Help is not installed on this PC."));
}

}  // namespace hh
