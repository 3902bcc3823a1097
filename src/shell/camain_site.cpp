// CAMAIN procedures of the site form and the latent load: the selection helper, the latent infiltration
// load, the state lists, the remembered "Prepared By" and site entries, and the rounding of temperature
// differences to the steps of the HTM tables.

#include "camain.h"

#include "app.h"
#include "core/numbers.h"
#include "core/runtimeerror.h"
#include "core/trace.h"
#include "util/controls.h"

#include <QApplication>
#include <algorithm>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

namespace {

constexpr const char *MODULE = "CAMAIN";

const QString SettingsSection = QStringLiteral("ByInfo");

// A control of the site form by its name; a missing one is an object that was never set.
template <typename T>
T *siteControl(Form *form, const char *name)
{
    T *c = form->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        throw RuntimeError(Err::ObjectVariableNotSet,
                           QStringLiteral("The site form has no control %1.").arg(QString::fromLatin1(name)));
    return c;
}

Form *siteForm()
{
    return App::instance().form(QStringLiteral("frmSiteInfo"));
}

} // namespace

void SetSelected()
{
    TRACE_PROC(MODULE, "-SetSelected");
    QWidget *w = QApplication::focusWidget();
    if (auto *box = qobject_cast<TextBox *>(w)) {
        box->setSelStart(0);
        box->setSelLength(int(box->text().size()));
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setSelection(0, int(edit->text().size()));
    }
}

void CalcLatentLoad()
{
    TRACE_PROC(MODULE, "-CalcLatentLoad");
    DesignModel &d = App::instance().design();
    const double product = double(d.GrainsDiff) * d.SummerInfilCfm.toNumber() * 0.68;
    // Outdoor air drier than the house (a negative grains difference) takes no moisture load off the
    // equipment that the house would not otherwise have: it counts as none, as the usual residential load
    // methods take it, so it lowers neither the latent load nor the total gain nor the fan air flow.
    d.LatentInfilLoad = DesignValue(std::max(0.0, num::fixPart(product)));
    d.WholeHouseLatentLoad = d.LatentInfilLoad;
}

const QStringList &StateNames()
{
    static const QStringList states = {
        QStringLiteral("Alabama"),        QStringLiteral("Alaska"),
        QStringLiteral("Arizona"),        QStringLiteral("Arkansas"),
        QStringLiteral("California"),     QStringLiteral("Colorado"),
        QStringLiteral("Connecticut"),    QStringLiteral("Delaware"),
        QStringLiteral("District Of Columbia"), QStringLiteral("Florida"),
        QStringLiteral("Georgia"),        QStringLiteral("Hawaii"),
        QStringLiteral("Idaho"),          QStringLiteral("Illinois"),
        QStringLiteral("Indiana"),        QStringLiteral("Iowa"),
        QStringLiteral("Kansas"),         QStringLiteral("Kentucky"),
        QStringLiteral("Louisiana"),      QStringLiteral("Maine"),
        QStringLiteral("Maryland"),       QStringLiteral("Massachusetts"),
        QStringLiteral("Michigan"),       QStringLiteral("Minnesota"),
        QStringLiteral("Mississippi"),    QStringLiteral("Missouri"),
        QStringLiteral("Montana"),        QStringLiteral("Nebraska"),
        QStringLiteral("Nevada"),         QStringLiteral("New Hampshire"),
        QStringLiteral("New Jersey"),     QStringLiteral("New Mexico"),
        QStringLiteral("New York"),       QStringLiteral("North Carolina"),
        QStringLiteral("North Dakota"),   QStringLiteral("Ohio"),
        QStringLiteral("Oklahoma"),       QStringLiteral("Oregon"),
        QStringLiteral("Pennsylvania"),   QStringLiteral("Rhode Island"),
        QStringLiteral("South Carolina"), QStringLiteral("South Dakota"),
        QStringLiteral("Tennessee"),      QStringLiteral("Texas"),
        QStringLiteral("Utah"),           QStringLiteral("Vermont"),
        QStringLiteral("Virginia"),       QStringLiteral("Washington"),
        QStringLiteral("West Virginia"),  QStringLiteral("Wisconsin"),
        QStringLiteral("Wyoming"),
    };
    return states;
}

int StateNamesWidth(const QFont &font)
{
    // The three state lists of the site form and its locator box share one font: measured once per font.
    static QHash<QString, int> widths;
    const QString key = font.key();
    auto it = widths.constFind(key);
    if (it != widths.constEnd())
        return *it;
    const int widest = ctl::widestTextWidth(QFontMetrics(font), StateNames());
    widths.insert(key, widest);
    return widest;
}

void StateList(ComboBox *combo)
{
    TRACE_PROC(MODULE, "-StateList");
    const QStringList &states = StateNames();
    if (!combo)
        throw RuntimeError(Err::ObjectVariableNotSet);
    {
        // Filling the list is not a choice: no change event for the first item passing through.
        const QSignalBlocker quiet(combo);
        combo->addItems(states);
    }
    combo->setWidestItemWidth(StateNamesWidth(combo->font()));
    // A list filled afresh shows no choice until the remembered one (or the designer's) is set.
    combo->setCurrentIndex(-1);
}

void GetByDefaults()
{
    TRACE_PROC(MODULE, "-GetByDefaults");
    Form *f = siteForm();
    const Settings &s = App::instance().settings();
    auto get = [&](const char *key, const QString &def = QString()) {
        return s.value(SettingsSection, QString::fromLatin1(key), def);
    };

    siteControl<TextBox>(f, "txtByName")->setText(get("Name"));
    siteControl<TextBox>(f, "txtByCo")->setText(get("Company"));
    siteControl<TextBox>(f, "txtByAddress1")->setText(get("Address"));
    siteControl<TextBox>(f, "txtByCity")->setText(get("City"));
    siteControl<ComboBox>(f, "Combo3")->setText(get("State"));
    // An empty text does not fit a mask: the masked boxes keep their blank mask then.
    const QString zip = get("Zip");
    if (!zip.isEmpty())
        siteControl<MaskedEdit>(f, "txtByZip")->setText(zip);
    const QString phone = get("Phone");
    if (!phone.isEmpty())
        siteControl<MaskedEdit>(f, "MaskEdBox2")->setText(phone);
    siteControl<TextBox>(f, "txtSiteCity")->setText(get("SiteCity"));
    siteControl<ComboBox>(f, "Combo1")->setText(get("SiteState"));
    siteControl<TextBox>(f, "txtWinterInTemp")->setText(get("WinterInTemp", QStringLiteral("70")));
    siteControl<TextBox>(f, "txtSummerInTemp")->setText(get("SummerInTemp", QStringLiteral("75")));
}

void SaveByDefaults()
{
    TRACE_PROC(MODULE, "-SaveByDefaults");
    Form *f = siteForm();
    Settings &s = App::instance().settings();
    auto put = [&](const char *key, const QString &value) {
        s.setValue(SettingsSection, QString::fromLatin1(key), value);
    };

    put("Name", siteControl<TextBox>(f, "txtByName")->text());
    put("Company", siteControl<TextBox>(f, "txtByCo")->text());
    put("Address", siteControl<TextBox>(f, "txtByAddress1")->text());
    put("City", siteControl<TextBox>(f, "txtByCity")->text());
    put("State", siteControl<ComboBox>(f, "Combo3")->text());
    put("Zip", siteControl<MaskedEdit>(f, "txtByZip")->text());
    put("Phone", siteControl<MaskedEdit>(f, "MaskEdBox2")->text());
    put("SiteCity", siteControl<TextBox>(f, "txtSiteCity")->text());
    put("SiteState", siteControl<ComboBox>(f, "Combo1")->text());
    put("WinterInTemp", siteControl<TextBox>(f, "txtWinterInTemp")->text());
    put("SummerInTemp", siteControl<TextBox>(f, "txtSummerInTemp")->text());
    s.sync();
}

// Works on the text form of the difference (a leading blank or minus sign, then the digits), digit by digit,
// not on its value. One-digit differences go to the smallest table column, 10. The rule is kept exactly as the
// HTM tables were keyed with it, quirks included: for a negative difference ending in 8 or 9 the head is
// raised toward zero ("-28" gives "-10"), and a fractional difference is rounded on its last decimal digit.
QString Round(const QString &text)
{
    TRACE_PROC(MODULE, "-Round");
    if (text.size() == 2)
        return QStringLiteral("10");
    if (text.isEmpty())
        throw RuntimeError(Err::IllegalFunctionCall, QStringLiteral("There is no temperature difference to round."));

    const QString head = text.left(text.size() - 1);
    const QChar last = text.back();
    switch (last.unicode()) {
    case u'0':
    case u'5':
        return text;
    case u'1':
    case u'2':
        return head + u'0';
    case u'3':
    case u'4':
    case u'6':
    case u'7':
        return head + u'5';
    case u'8':
    case u'9':
        return num::signedText(num::textValue(head) + 1.0) + u'0';
    default:
        return text;
    }
}
