#include "savedialog.h"

#include <QWidget>

TSaveDialog::TSaveDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

bool TSaveDialog::Execute() { return false; }
