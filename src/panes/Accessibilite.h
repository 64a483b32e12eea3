#pragma once
#include <QString>

#include <vector>

class QAbstractButton;
class QWidget;

// A screen reader says a control's accessible name, as Qt's accessibility bridge hands it
// over. A button's caption names it; a caption that is a picture or a lone sign ("◀", "■",
// "X", "?") says nothing, and the button's tool tip names it instead.

// Whether a caption says something: words or a number, not a lone sign.
bool legendeParlante(const QString& legende);
// The name a tool tip gives: its text without the blanks the tool tips carry around it.
QString nomSelonInfoBulle(const QString& infoBulle);
// Names `b` after `infoBulle` (its tool tip, as plain text) when its caption says nothing.
void nommerBouton(QAbstractButton* b, const QString& infoBulle);

// The Tab key takes these controls one after the other, in the order given: the one the eye
// reads them in.
void enchainerTabulation(const std::vector<QWidget*>& controles);
