#pragma once
// Another project opened in place of the open one while windows loaded on the first stay (as no
// road the start window guards would allow), with every table of both files as they stood at
// that moment: what a window then does must leave both as they were.

#include "support/project_fixture.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testsupport {

class AnotherProjectBehind {
public:
    // `file` is the open project; the copy opened in its place is <name>/<name>.KRJ.
    explicit AnotherProjectBehind(const QString& file, const QString& name = QStringLiteral("Altro"))
        : file_(file), filePrima_(tablesOf(file)), altro_(openCopyAsAnotherProject(file, name)),
          altroPrima_(altro_.isEmpty() ? QMap<QString, QStringList>{} : tablesOf(altro_)) {}

    // The other project's file; empty when the copy could not be made.
    const QString& path() const { return altro_; }
    void expectBothUnchanged() const {
        EXPECT_EQ(tablesOf(altro_), altroPrima_) << "the project opened behind was written";
        EXPECT_EQ(tablesOf(file_), filePrima_) << "the project the window was loaded on was written";
    }

private:
    QString file_;
    QMap<QString, QStringList> filePrima_;
    QString altro_;
    QMap<QString, QStringList> altroPrima_;
};

} // namespace testsupport
