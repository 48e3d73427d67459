#include "frclass.h"

TfrReport::TfrReport(const QString& name, QObject* owner) : QObject(owner), name_(name) {
  setObjectName(name);
}

TfrReport::~TfrReport() = default;

void TfrReport::LoadFromResource(const QString& path) { templatePath_ = path; }

bool TfrReport::PrepareReport() {
  pages_.clear();
  return false;
}

void TfrReport::PrintPreparedReportDlg() {}
