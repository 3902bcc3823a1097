#pragma once

#include "designmodel.h"

#include <QObject>
#include <QString>

// The design a designer works on, as a document: its model, the file it was last opened from or saved to, and
// whether it has changed since it was started, opened or saved. One per run; New Design and Open start it again.
class Design : public QObject
{
    Q_OBJECT
public:
    DesignModel &model() { return m_model; }
    const DesignModel &model() const { return m_model; }

    // Unsaved work: anything written into the design since it was last started, opened or saved.
    bool isModified() const { return m_modified; }
    void setModified(bool on);

    // The file the design was opened from or last saved to; "" for a design never saved.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }

    // A design opened from a file that holds only its summary sheet: the rooms and entries it was made from are
    // not in the file, so it can be read, printed and saved, but no room can be added to it.
    bool isSummaryOnly() const { return m_summaryOnly; }
    void setSummaryOnly(bool on) { m_summaryOnly = on; }
    // What the forms say when asked to add to such a design.
    static QString summaryOnlyMessage();

    // A new design: the model reset as New Design resets it, no file, nothing to save.
    void startNew();

signals:
    void modifiedChanged(bool modified);

private:
    DesignModel m_model;
    QString m_fileName;
    bool m_modified = false;
    bool m_summaryOnly = false;
};
