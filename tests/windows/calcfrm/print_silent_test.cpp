// Print with a print server that takes the connection and then says nothing
// (stopped or hung): the command gives up on it after a few seconds and ends
// as with no printer installed, without a dialog or a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "bitbtn.h"
#include "calcfrm.h"
#include "edit.h"
#include "frclass.h"
#include "frprogress.h"
#include "messagebox.h"
#include "other_windows.h"

namespace {

// A Unix socket that listens and never takes a connection in: the system
// completes each connection, and no byte ever comes back.
class SilentServer {
 public:
  explicit SilentServer(const QString& path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd_ < 0 || size_t(name.size()) >= sizeof address.sun_path) return;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    listening_ =
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 16) == 0;
  }
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Listening() const { return listening_; }
  // The connections made to it so far, taken in now.
  int Connections() {
    int n = 0;
    for (int c; (c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; ++n) ::close(c);
    return n;
  }

 private:
  int fd_ = -1;
  bool listening_ = false;
};

TEST(SilentPrintServer, PrintEndsWithoutADialogOrAMessage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString socket = dir.filePath(QStringLiteral("cups.sock"));
  SilentServer server(socket);
  ASSERT_TRUE(server.Listening());
  // Before anything in this process asks for a printer.
  qputenv("CUPS_SERVER", QFile::encodeName(socket));

  QStringList messages;
  SetMessageBoxPresenter([&](const QString&, const QString& t, QMessageBox::Icon) { messages << t; });
  auto w = std::make_unique<TCalcFrm>();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  w->Data->setText(QStringLiteral("abc"));

  // Any window but the progress window that comes up is noted and closed.
  // Returns: the command did not wait for the server for good.
  const QStringList shown =
      qvtest::WindowsShownDuring(w.get(), [&] { QTest::mouseClick(w->PrintBtn, Qt::LeftButton); });

  EXPECT_GE(server.Connections(), 1) << "the print server was not asked";
  EXPECT_TRUE(shown.isEmpty()) << shown.join(u',').toStdString();
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u',').toStdString();
  EXPECT_EQ(w->frReport1->PreparedPages().size(), 1) << "the page was prepared";
  EXPECT_TRUE(w->isVisible());

  // The window goes on as before.
  w->Data->setText(QStringLiteral("abcd"));
  EXPECT_EQ(w->Total->text(), QStringLiteral("10"));
  SetMessageBoxPresenter(nullptr);
}

}  // namespace
