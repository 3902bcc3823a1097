#pragma once

#include "form.h"

#include <QString>
#include <optional>

class CommandButton;
class Label;

// The figures the About box reports, read from this system and written as the box shows them.
namespace about {
// The box shows the Windows lines (the trademark notice and the mode and coprocessor line) on Windows only.
#ifdef Q_OS_WIN
inline constexpr bool ShowsWindowsLines = true;
#else
inline constexpr bool ShowsWindowsLines = false;
#endif

// The processor's operating mode: architecture and word size ("x86_64 64-bit Mode").
QString modeText();
// Whether the processor has floating-point hardware, from a /proc/cpuinfo text ("fpu" among the x86 flags, "fp"
// or "vfp" among the ARM features); nothing when the text says neither.
std::optional<bool> coprocessorFromCpuInfo(const QString &cpuinfo);
bool coprocessorPresent();
// Memory available to programs as the system reports it: the figure and the unit the report names.
struct Reported
{
    qint64 figure = -1; // -1: not reported
    QString unit;
};
// From a /proc/meminfo text: MemAvailable, else MemFree ({8192, "kB"}).
Reported freeMemoryFromMemInfo(const QString &meminfo);
// This system's report (/proc/meminfo; without it the kernel's own count, in kB).
Reported freeMemory();
// The same in bytes, as Windows reports it.
qint64 freeMemoryBytes();
// mode + ":   Math Coprocessor  " + "Present" or "None".
QString infoText(const QString &mode, bool coprocessor);
// "Free Memory is " + whole kilobytes + " KB": the Windows line.
QString memoryText(qint64 bytes);
// "Free Memory is " + the figure + " " + its unit ("Free Memory is 8192 kB"); "Free Memory is unknown" when the
// system reports none.
QString memoryText(const Reported &free);
} // namespace about

// The About box (frmAbout, caption "About..."): product pictures, the version line and what the system offers.
class frmAbout : public Form
{
    Q_OBJECT
public:
    frmAbout();

    void Form_Load() override;

    Label *Picture1;
    Label *Picture2;
    Label *lblVersion;
    Label *lblNotice;
    Label *Lbl_Info;
    Label *Lbl_InfoValues;
    CommandButton *cmdOK;

    void cmdOK_Click();

protected:
    // Escape closes the box as its OK does.
    void keyPressEvent(QKeyEvent *e) override;
};
