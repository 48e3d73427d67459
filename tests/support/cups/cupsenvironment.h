#pragma once
// One print server for the whole test program, started before its first test
// and stopped after its last: the CUPS client library keeps the server it
// first reached, so a program cannot move to a second one.
//
//   cupstest::CupsServer* server = nullptr;
//   [[maybe_unused]] auto* const kCups = cupstest::AddProgramServer(&server, {"qvtest", "qva4"}, {"qva4"});
//
// `*server` is null while no server runs (the set-up failure is reported).
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "cupsserver.h"

namespace cupstest {

class ProgramServer : public ::testing::Environment {
 public:
  ProgramServer(CupsServer** server, QStringList queues, QStringList a4Queues)
      : server_(server), queues_(std::move(queues)), a4Queues_(std::move(a4Queues)) {}
  void SetUp() override {
    owned_ = std::make_unique<CupsServer>(queues_, a4Queues_);
    if (!owned_->Start()) {
      const QString error = owned_->Error();
      owned_.reset();
      FAIL() << error.toStdString();
    }
    *server_ = owned_.get();
  }
  void TearDown() override {
    *server_ = nullptr;
    owned_.reset();
  }

 private:
  CupsServer** server_;
  QStringList queues_;
  QStringList a4Queues_;
  std::unique_ptr<CupsServer> owned_;
};

inline ::testing::Environment* AddProgramServer(CupsServer** server,
                                                QStringList queues = {QStringLiteral("qvtest")},
                                                QStringList a4Queues = {}) {
  return ::testing::AddGlobalTestEnvironment(
      new ProgramServer(server, std::move(queues), std::move(a4Queues)));
}

}  // namespace cupstest
