/*
 * Gives the input controls of the site form their spoken names through Qt's accessibility
 * properties, and adds longer descriptions to three of them. It reads the control pointers
 * straight from the members, so the controls must be built before it runs.
 */
#include "frmsite.h"

#include "db/datacontrol.h"

// What a screen reader says for the controls of Site Information: the two address blocks by whose they are, the
// humidity options by what they set, the two OK buttons by what they accept.
void FrmSiteInfo::nameControls()
{
    // The table holds plain QWidget pointers so that controls of different types share one loop.
    // Turning datState into one needs the full DataControl class, which frmsite.h only declares;
    // hence the extra include.
    const struct { QWidget *w; const char *name; } names[] = {
        {txtForName, "Prepared for: name"},       {txtForCo, "Prepared for: company"},
        {txtForAddress1, "Prepared for: street"}, {txtForCity, "Prepared for: city"},
        {Combo2, "Prepared for: state"},          {txtForZip, "Prepared for: zip"},
        {MaskEdBox1, "Prepared for: phone"},      {txtByName, "Prepared by: name"},
        {txtByCo, "Prepared by: company"},        {txtByAddress1, "Prepared by: street"},
        {txtByCity, "Prepared by: city"},         {Combo3, "Prepared by: state"},
        {txtByZip, "Prepared by: zip"},           {MaskEdBox2, "Prepared by: phone"},
        {txtSiteCity, "Site city"},               {Combo1, "Site state"},
        {txtWinterInTemp, "Winter indoor temperature, F"},
        {txtSummerInTemp, "Summer indoor temperature, F"},
        {opt55RH, "Design relative humidity: 55%"},
        {opt50RH, "Design relative humidity: 50%"},
        {cmdSiteOK, "Accept the site"},
        {datState, "Select site: the weather stations"},
        {txtFindStation, "Find a station by name"},
        {cmdSiteLocatorOK, "Accept the station"},
        {cboFrontDoor, "Front door faces"},       {txtBedrooms, "Bedrooms"},
        {txtLicence, "Prepared by: licence number"},
    };
    // The names are decoded as Latin-1, so a character outside that set would be spoken wrongly.
    for (const auto &n : names)
        n.w->setAccessibleName(QString::fromLatin1(n.name));
    // The description goes with the name set above and does not replace it.
    datState->setAccessibleDescription(
        QStringLiteral("Arrow keys, Page Up, Page Down, Home and End step through the stations"));
    cmdSiteOK->setAccessibleDescription(QStringLiteral("Opens the site locator on the site's state"));
    cmdSiteLocatorOK->setAccessibleDescription(QStringLiteral("Takes the station shown into the design"));
}
