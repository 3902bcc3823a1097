#include "design.h"

void Design::setModified(bool on)
{
    if (m_modified == on)
        return;
    m_modified = on;
    emit modifiedChanged(on);
}

void Design::startNew()
{
    m_model.ResetForNewDesign();
    m_fileName.clear();
    m_summaryOnly = false;
    setModified(false);
}

QString Design::summaryOnlyMessage()
{
    return QStringLiteral("Rooms can't be added to this design: it was opened from a file that holds only its "
                          "summary sheet, not the rooms and entries it was made from.\r\n"
                          "It can be read, printed and saved under another name. Use New Design to enter a house.");
}
