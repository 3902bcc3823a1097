#pragma once

#include <QString>

// Start-up as a user meets it: the title window, then the main window, the summary, the tooltips and the site
// form; then, when a design file is given, that design opened as Open opens it. skipTitle fires the title
// window's timer at once.
void startProgram(bool skipTitle, const QString &designFile = QString());

// Runs a script of designer's steps against the real program; returns the process exit code.
int runScriptFile(const QString &path);
