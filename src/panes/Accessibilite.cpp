/*
 * Decides whether a button's caption is enough for a screen reader, and otherwise names the button
 * after its tool tip; it also chains the Tab order.
 */
#include "panes/Accessibilite.h"

#include <QAbstractButton>

#include <algorithm>

bool legendeParlante(const QString& legende)
{
    const QString t = legende.trimmed();
    // A lone non-digit such as "X" says nothing, while a lone "5" does. An empty caption has no
    // letter or digit, so it says nothing either.
    if (t.size() == 1 && !t[0].isDigit())
        return false;
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

QString nomSelonInfoBulle(const QString& infoBulle)
{
    return infoBulle.trimmed();
}

void nommerBouton(QAbstractButton* b, const QString& infoBulle)
{
    // An empty accessible name leaves the caption to be spoken.
    b->setAccessibleName(legendeParlante(b->text()) ? QString() : nomSelonInfoBulle(infoBulle));
}

void enchainerTabulation(const std::vector<QWidget*>& controles)
{
    QWidget* avant = nullptr;
    for (QWidget* w : controles) {
        if (avant)
            QWidget::setTabOrder(avant, w);
        avant = w;
    }
}
