#pragma once
// Report templates: the stored description of a report, one file per
// template (forms/reports/*.qvr, compiled in under :/reports/).
//
// The file is JSON. Positions, sizes, margins and line widths are report units
// (1/91.6256 inch) from the paper's top-left corner. A whole template:
//
//   {
//     "format": "quellor-report", "version": 1,
//     "page": {
//       "width": 779, "height": 1008,
//       "margins": { "left": 91, "top": 91, "right": 47, "bottom": 91 },
//       "objects": [ ...objects... ]
//     },
//     "dictionary": [
//       { "category": " Category1" },
//       { "name": "Total", "value": "0" }
//     ]
//   }
//
// "width" and "height" are what the engine lays the page out on; every
// report is printed on Letter paper, portrait. "margins" may be left out (0
// on all sides).
//
// Objects, told apart by "type":
//
//   { "type": "memo", "name": "Memo1", "x": 92, "y": 96, "width": 632, "height": 30,
//     "text": ["[Data]"],                      // the template lines (or one string)
//     "font": { "name": "Arial", "size": 18,   // size in points
//               "bold": true, "italic": false, "underline": false,
//               "charset": "ansi" },           // "ansi" or "default" (the default)
//     "align": "left",                         // "left" (default), "right", "center"
//     "color": "#000000",                      // text colour, default black
//     "gapX": 2, "gapY": 1, "lineSpacing": 2,  // these defaults when left out
//     "wordWrap": true }                       // default true
//
//   { "type": "line", "name": "Line1", "x": 92, "y": 134, "width": 636, "height": 0,
//     "color": "#808080", "lineWidth": 2 }     // defaults black and 2
//
//   { "type": "band", "band": "pageFooter", "name": "PageFooter1",  // the one kind
//     "x": 0, "y": 872, "width": 779, "height": 42,
//     "objects": [ ...memos and lines... ] }
//
// The objects of a band are written at their design coordinates, like any
// other object. A "pageFooter" band prints with its bottom edge on the bottom
// margin: its objects keep their offsets from the band's top (a memo at 896 in
// a band stored at 872 prints 24 units below the band's printed top).
//
// Square brackets in a memo's text name a variable: "[Data]". The engine
// fills each one in when it prepares the page (see frclass.h).
//
// The dictionary lists the report's variables in order; an entry with
// "category" is a category heading, an entry with "name" a variable with its
// stored "value" (a text, empty when left out).
#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <stdexcept>

#include "frpage.h"

namespace fr {

// A template file that cannot be read, with the reason.
class TemplateError : public std::runtime_error {
 public:
  explicit TemplateError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct TemplateBand {
  QString name;
  QRectF box;
  QList<MemoView> memos;
  QList<LineView> lines;
};

struct DictionaryEntry {
  QString name;   // the variable's name, or the category's heading
  QString value;  // the stored value of a variable
  bool category = false;
};

struct ReportTemplate {
  QSizeF size;  // the paper, in units
  QMarginsF margins;
  // Memo texts hold their template lines joined by CR LF.
  QList<MemoView> memos;
  QList<LineView> lines;
  QList<TemplateBand> bands;
  QList<DictionaryEntry> dictionary;
};

// Reads a template from its JSON text. Throws TemplateError.
ReportTemplate ParseTemplate(const QByteArray& json);

// Reads a template file (a resource path such as ":/reports/print.qvr").
// Throws TemplateError.
ReportTemplate LoadTemplate(const QString& path);

}  // namespace fr
