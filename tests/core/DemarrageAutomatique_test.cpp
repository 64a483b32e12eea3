/*
 * Checks the autostart desktop entry built for a program path. Exec quotes the path and adds /m,
 * TryExec carries the raw path, and desktop-file-validate accepts the whole entry. verdict writes
 * the entry into a temporary folder and returns the tool's combined output and any non-zero exit
 * code.
 */
#include "core/DemarrageAutomatique.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// What desktop-file-validate says of the entry (empty when it finds nothing wrong), or why
// it could not run.
QString verdict(const QString& entree)
{
    QTemporaryDir dossier;
    QFile f(dossier.filePath("Kelmor.desktop"));
    if (!f.open(QIODevice::WriteOnly) || f.write(entree.toUtf8()) < 0)
        return "not written";
    f.close();
    QProcess p;
    p.start("desktop-file-validate", {f.fileName()});
    // Waits up to 10 seconds. When the tool is missing or hangs, the test fails with this text
    // rather than passing.
    if (!p.waitForFinished(10000))
        return "desktop-file-validate did not run";
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed()
           + (p.exitCode() == 0 ? QString() : QStringLiteral(" (exit %1)").arg(p.exitCode()));
}
}  // namespace

TEST(EntreeDemarrageAutomatique, NamesTheProgramWithTheMinimisedSwitchAndIsAValidEntry)
{
    const QString e = EntreeDemarrageAutomatique("/usr/local/bin/kelmor");
    EXPECT_TRUE(e.contains("\nExec=\"/usr/local/bin/kelmor\" /m\n")) << e.toStdString();
    // Gone with the program: the session no longer tries to start it.
    EXPECT_TRUE(e.contains("\nTryExec=/usr/local/bin/kelmor\n")) << e.toStdString();
    EXPECT_EQ(verdict(e), QString());
}

TEST(EntreeDemarrageAutomatique, AProgramPathWithBlanksQuotesAndDollarsStaysOneValidArgument)
{
    const QString e = EntreeDemarrageAutomatique("/home/léa/mes \"programmes\" $HOME/100%/kelmor");
    // Inside the quoted argument, a quote becomes \" and a dollar becomes \$. The entry's string
    // escaping then doubles each backslash, so the file holds \\" and \\$. A percent sign is
    // doubled to %%.
    EXPECT_TRUE(e.contains("Exec=\"/home/léa/mes \\\\\"programmes\\\\\" \\\\$HOME/100%%/kelmor\" /m\n"))
        << e.toStdString();
    // TryExec is not a command line, so the path stays exactly as given.
    EXPECT_TRUE(e.contains("\nTryExec=/home/léa/mes \"programmes\" $HOME/100%/kelmor\n")) << e.toStdString();
    EXPECT_EQ(verdict(e), QString());
}
