#pragma once
// The fixed web addresses and texts of the links window.
#include <QString>

// The program's own web page: the links window's update link, and the
// address printed at the foot of the report.
inline const QString ProgramWebAddress = QStringLiteral("https://quellor.example.com/velsa/");
