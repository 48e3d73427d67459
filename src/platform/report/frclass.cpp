#include "frclass.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QMessageBox>

#include <memory>
#include <utility>

#include "frprogress.h"
#include "messagebox.h"

namespace fr {

namespace {

// An error met while filling in an object.
struct PrepareError {
  QString message;
};

// The values that the built-in names stand for during one preparation.
struct Builtins {
  QString date;
  QString time;
};

bool OnlyBlanks(const QString& s) {
  for (QChar c : s)
    if (c != QLatin1Char(' ')) return false;
  return true;
}

}  // namespace

QString PrepareErrorText(const QString& reportName, const QString& objectName,
                         const QStringList& templateLines, const QString& message) {
  const QChar cr(u'\r');
  QString text = QStringLiteral("An error occured during calculating");
  if (!objectName.isEmpty())
    for (const QString& line : templateLines) text += cr + line;
  text += cr;
  text += cr;
  text += QStringLiteral("Report: ") + reportName + cr;
  if (!objectName.isEmpty()) text += QStringLiteral("Object: ") + objectName + cr;
  text += cr + message;
  return text;
}

void ShowError(const QString& text) { ShowMessageBox(QMessageBox::Critical, QStringLiteral("Error"), text); }

namespace {

// Looks a name up; throws PrepareError when it is found nowhere.
QString Resolve(const TfrReport& report, const QString& name, const fr::Builtins& builtins) {
  if (report.OnGetValue) {
    QVariant value;
    report.OnGetValue(name, value);
    if (value.isValid()) return value.toString();
  }
  for (const fr::DictionaryEntry& e : report.Template().dictionary)
    if (!e.category && e.name == name && !e.value.isEmpty()) return e.value;
  if (name == QLatin1String("DATE")) return builtins.date;
  if (name == QLatin1String("TIME")) return builtins.time;
  throw fr::PrepareError{QStringLiteral("Undefined symbol \"%1\"").arg(name)};
}

// The memo's text with every bracketed name replaced by its value. A value is
// inserted as it is: brackets inside it stay as they are.
QString Fill(const TfrReport& report, const QString& text, const fr::Builtins& builtins) {
  if (!text.contains(QLatin1Char('['))) return text;
  QString out;
  qsizetype i = 0;
  while (i < text.size()) {
    const qsizetype open = text.indexOf(QLatin1Char('['), i);
    if (open < 0) break;
    // The matching closing bracket; brackets may nest inside a name.
    qsizetype close = -1;
    int depth = 0;
    for (qsizetype j = open; j < text.size(); ++j) {
      if (text[j] == QLatin1Char('['))
        ++depth;
      else if (text[j] == QLatin1Char(']') && --depth == 0) {
        close = j;
        break;
      }
    }
    if (close < 0) break;  // an unclosed bracket is plain text
    out += QStringView(text).mid(i, open - i);
    QString value = Resolve(report, text.mid(open + 1, close - open - 1), builtins);
    if (OnlyBlanks(value)) value.clear();
    out += value;
    i = close + 1;
  }
  out += QStringView(text).mid(i);
  return out;
}

}  // namespace

}  // namespace fr

TfrReport::TfrReport(const QString& name, QObject* owner) : QObject(owner), name_(name) {
  setObjectName(name);
}

TfrReport::~TfrReport() = default;

bool TfrReport::LoadFromResource(const QString& path) {
  try {
    template_ = fr::LoadTemplate(path);
    loaded_ = true;
  } catch (const fr::TemplateError& e) {
    qWarning("%s: %s", qPrintable(name_), e.what());
    template_ = fr::ReportTemplate();
    loaded_ = false;
  }
  return loaded_;
}

void TfrReport::SetTemplate(const fr::ReportTemplate& tmpl) {
  template_ = tmpl;
  loaded_ = true;
}

bool TfrReport::PrepareReport() {
  pages_.clear();
  if (!loaded_) return false;

  // The moment the preparation begins stands for DATE and TIME throughout.
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale;
  const fr::Builtins builtins{locale.toString(now.date(), QLocale::ShortFormat),
                              locale.toString(now.time(), QLocale::ShortFormat)};

  auto progress = fr::StartProgress(ShowProgress, QStringLiteral("Preparing report"));
  if (progress) progress->SetPage(1);

  // The template yields one page: its objects at their places, each page
  // footer band with its bottom on the bottom margin.
  fr::PreparedPage page;
  page.size = template_.size;
  qsizetype memoCount = template_.memos.size();
  for (const fr::TemplateBand& band : template_.bands) memoCount += band.memos.size();
  page.memos.reserve(memoCount);
  page.lines = template_.lines;
  const fr::MemoView* current = nullptr;
  try {
    for (const fr::MemoView& m : template_.memos) {
      current = &m;
      fr::MemoView filled = m;
      filled.text = fr::Fill(*this, m.text, builtins);
      page.memos << std::move(filled);
    }
    for (const fr::TemplateBand& band : template_.bands) {
      const double top = template_.size.height() - template_.margins.bottom() - band.box.height();
      const double shift = top - band.box.top();
      for (const fr::LineView& l : band.lines) {
        fr::LineView moved = l;
        moved.box.translate(0, shift);
        page.lines << moved;
      }
      for (const fr::MemoView& m : band.memos) {
        current = &m;
        fr::MemoView filled = m;
        filled.box.translate(0, shift);
        filled.text = fr::Fill(*this, m.text, builtins);
        page.memos << std::move(filled);
      }
    }
  } catch (const fr::PrepareError& e) {
    progress.reset();
    fr::ShowError(fr::PrepareErrorText(name_, current ? current->name : QString(),
                                       current ? current->text.split(QStringLiteral("\r\n")) : QStringList(),
                                       e.message));
    return false;
  }

  if (progress) {
    QCoreApplication::processEvents();
    if (progress->Cancelled()) return false;
  }
  pages_ << std::move(page);
  return true;
}
