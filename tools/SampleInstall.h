// Generates a small folder shaped like a SiN installation, for trying Tarvex and for tests.
#pragma once

#include <QString>

// Writes the sample installation into dir (created when missing; files already
// there with the same names are replaced). False, with the reason in *error,
// when something could not be written.
bool MakeSampleInstall(const QString &dir, QString *error = nullptr);
