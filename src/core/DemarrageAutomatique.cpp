#include "core/DemarrageAutomatique.h"

namespace {
// Quotes one argument of an Exec key: the quoting rules first, then the string escapes.
QString argumentExec(const QString& arg)
{
    QString q;
    for (const QChar c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            q += '\\';
        q += c;
    }
    q.replace("\\", "\\\\");
    q.replace("%", "%%");
    q.replace("\n", " ");
    return '"' + q + '"';
}
// A string value: only the escapes of the format, no quoting.
QString valeurChaine(const QString& texte)
{
    QString v = texte;
    v.replace("\\", "\\\\");
    v.replace("\n", "\\n");
    v.replace("\t", "\\t");
    v.replace("\r", "\\r");
    return v;
}
}  // namespace

QString EntreeDemarrageAutomatique(const QString& programme)
{
    // TryExec: once the program is removed, the session stops trying to start it.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Kelmor\n"
           "TryExec=" + valeurChaine(programme) + "\n"
           "Exec=" + argumentExec(programme) + " /m\n"
           "X-GNOME-Autostart-enabled=true\n";
}
