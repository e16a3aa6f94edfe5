#pragma once

#include "FuzzRule.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace quarno::fuzz {

// Qt's file and settings classes expect an application object; one lives for the whole
// run, with a private folder for the files the readers under test open.
inline const QTemporaryDir& scratchFolder() {
    static int argc = 1;
    static char name[] = "quarno-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    static QTemporaryDir* folder = new QTemporaryDir;
    (void)application;
    return *folder;
}

// Replaces the file `name` of the scratch folder by `bytes` and returns its path.
inline QString scratchFile(const QString& name, const QByteArray& bytes) {
    const QString path = scratchFolder().filePath(name);
    QFile::remove(path);
    QFile file(path);
    FUZZ_RULE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

} // namespace quarno::fuzz
