#include "frmsite.h"

#include "core/numbers.h"
#include "core/runtimeerror.h"
#include "core/trace.h"
#include "db/datacontrol.h"
#include "db/recordset.h"
#include "db/stationsearch.h"
#include "shell/app.h"
#include "shell/camain.h"
#include "summary/summary.h"
#include "util/entrycheck.h"
#include "util/forminputs.h"
#include "core/permitrecords.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

CALORA_REGISTER_FORM("frmSiteInfo", FrmSiteInfo)

namespace {

constexpr const char *MODULE = "FRMSITE";
const QString Crlf = QStringLiteral("\r\n");
const QString SiteTitle = QStringLiteral("Site Information");

// Idle grey of the data control, and the green it turns once the site is accepted.
const QColor LocatorIdle(0xC0, 0xC0, 0xC0);
const QColor LocatorActive(0, 192, 0);

// Undoes a temporary state however the procedure leaves (normally or by a runtime error).
template <typename F>
class OnExit
{
public:
    explicit OnExit(F f) : m_f(std::move(f)) {}
    ~OnExit() { m_f(); }
    OnExit(const OnExit &) = delete;
    OnExit &operator=(const OnExit &) = delete;

private:
    F m_f;
};

DialogService &dialogs() { return App::instance().dialogs(); }
DesignModel &design() { return App::instance().design(); }

// An address line as the sheet shows it, "Dayton, Ohio  45402": the comma and the blanks stand only between parts
// that were entered, so an empty address leaves its cell empty.
QString cityStateZip(const QString &city, const QString &state, const QString &zip)
{
    QString line = city;
    if (!state.isEmpty())
        line += (line.isEmpty() ? QString() : QStringLiteral(", ")) + state;
    // The zip box's mask shows its dash whether or not the four-digit part was typed: "30309-" is 30309.
    QString code = zip.trimmed();
    if (code.endsWith(u'-'))
        code.chop(1);
    code = code.trimmed();
    if (!code.isEmpty())
        line += (line.isEmpty() ? QString() : QStringLiteral("  ")) + code;
    return line;
}

void addRow(QGridLayout *grid, int row, Label *label, QWidget *field, int span = 3)
{
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    // A box narrower than its column sits at the left instead of holding the column to its own width.
    const Qt::Alignment align = field->maximumWidth() < QWIDGETSIZE_MAX ? Qt::AlignLeft : Qt::Alignment();
    grid->addWidget(field, row, 1, 1, span, align);
}

// Indoor temperatures are short figures; a narrow box says so.
void narrow(QWidget *w, int chars)
{
    w->setMaximumWidth(w->fontMetrics().horizontalAdvance(QString(chars, u'0')) + 24);
}

// Minimises a child window without disturbing the one in front. The multiple-document area would otherwise
// bring the window being minimised to the front and maximise it, as it does on every activation while the front
// window is maximised.
void minimiseBehind(Form *form)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(form->frame());
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area) {
        form->setWindowStateTo(Form::WindowState::Minimized);
        return;
    }
    QMdiSubWindow *front = area->activeSubWindow();
    const bool keep = area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    form->setWindowStateTo(Form::WindowState::Minimized);
    if (front && front != sub)
        area->setActiveSubWindow(front);
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, keep);
}

} // namespace

FrmSiteInfo::FrmSiteInfo()
    : Form(QStringLiteral("frmSiteInfo"), MODULE, true)
{
    setCaption(SiteTitle);

    // "Prepared For"
    fraPrepFor = new Frame(QStringLiteral("fraPrepFor"), QStringLiteral("Prepared For"), this);
    lblForName = new Label(QStringLiteral("lblForName"), QStringLiteral("Name:"), fraPrepFor);
    lblForCo = new Label(QStringLiteral("lblForCo"), QStringLiteral("Company:"), fraPrepFor);
    lblForAddress1 = new Label(QStringLiteral("lblForAddress1"), QStringLiteral("Street:"), fraPrepFor);
    lblForCity = new Label(QStringLiteral("lblForCity"), QStringLiteral("City:"), fraPrepFor);
    lblForState = new Label(QStringLiteral("lblForState"), QStringLiteral("State:"), fraPrepFor);
    lblForZip = new Label(QStringLiteral("lblForZip"), QStringLiteral("Zip:"), fraPrepFor);
    lblForPhone = new Label(QStringLiteral("lblForPhone"), QStringLiteral("Phone:"), fraPrepFor);
    txtForName = new TextBox(QStringLiteral("txtForName"), fraPrepFor);
    txtForCo = new TextBox(QStringLiteral("txtForCo"), fraPrepFor);
    txtForAddress1 = new TextBox(QStringLiteral("txtForAddress1"), fraPrepFor);
    txtForCity = new TextBox(QStringLiteral("txtForCity"), fraPrepFor);
    Combo2 = new ComboBox(QStringLiteral("Combo2"), false, fraPrepFor);
    txtForZip = new MaskedEdit(QStringLiteral("txtForZip"), QStringLiteral("#####-####"), fraPrepFor);
    MaskEdBox1 = new MaskedEdit(QStringLiteral("MaskEdBox1"), QStringLiteral("###-###-####"), fraPrepFor);

    // "Prepared By"
    fraPrepBy = new Frame(QStringLiteral("fraPrepBy"), QStringLiteral("Prepared By"), this);
    lblByName = new Label(QStringLiteral("lblByName"), QStringLiteral("Name:"), fraPrepBy);
    lblByCo = new Label(QStringLiteral("lblByCo"), QStringLiteral("Company:"), fraPrepBy);
    lblByAddress1 = new Label(QStringLiteral("lblByAddress1"), QStringLiteral("Street:"), fraPrepBy);
    lblByCity = new Label(QStringLiteral("lblByCity"), QStringLiteral("City:"), fraPrepBy);
    lblByState = new Label(QStringLiteral("lblByState"), QStringLiteral("State:"), fraPrepBy);
    lblByZip = new Label(QStringLiteral("lblByZip"), QStringLiteral("Zip:"), fraPrepBy);
    lblByPhone = new Label(QStringLiteral("lblByPhone"), QStringLiteral("Phone:"), fraPrepBy);
    txtByName = new TextBox(QStringLiteral("txtByName"), fraPrepBy);
    txtByCo = new TextBox(QStringLiteral("txtByCo"), fraPrepBy);
    txtByAddress1 = new TextBox(QStringLiteral("txtByAddress1"), fraPrepBy);
    txtByCity = new TextBox(QStringLiteral("txtByCity"), fraPrepBy);
    Combo3 = new ComboBox(QStringLiteral("Combo3"), false, fraPrepBy);
    txtByZip = new MaskedEdit(QStringLiteral("txtByZip"), QStringLiteral("#####-####"), fraPrepBy);
    MaskEdBox2 = new MaskedEdit(QStringLiteral("MaskEdBox2"), QStringLiteral("###-###-####"), fraPrepBy);

    // " Your Site"
    fraSite = new Frame(QStringLiteral("fraSite"), QStringLiteral(" Your Site"), this);
    lblSiteCity = new Label(QStringLiteral("lblSiteCity"), QStringLiteral("City"), fraSite);
    lblSiteState = new Label(QStringLiteral("lblSiteState"), QStringLiteral("State"), fraSite);
    lblWinterInTemp = new Label(QStringLiteral("lblWinterInTemp"), QStringLiteral("Winter Indoor Temp. °F"), fraSite);
    lblSummerInTemp = new Label(QStringLiteral("lblSummerInTemp"), QStringLiteral("Summer Indoor Temp. °F"), fraSite);
    lblDesignRH = new Label(QStringLiteral("lblDesignRH"), QStringLiteral("Design Rel.Humidity"), fraSite);
    txtSiteCity = new TextBox(QStringLiteral("txtSiteCity"), fraSite);
    Combo1 = new ComboBox(QStringLiteral("Combo1"), false, fraSite);
    txtWinterInTemp = new TextBox(QStringLiteral("txtWinterInTemp"), fraSite);
    txtWinterInTemp->setText(QStringLiteral("70"));
    txtSummerInTemp = new TextBox(QStringLiteral("txtSummerInTemp"), fraSite);
    txtSummerInTemp->setText(QStringLiteral("75"));
    opt55RH = new OptionButton(QStringLiteral("opt55RH"), QStringLiteral("55%"), fraSite);
    opt50RH = new OptionButton(QStringLiteral("opt50RH"), QStringLiteral("50%"), fraSite);
    opt50RH->setTag(QStringLiteral("TT:[50% relative humidity]"));
    cmdSiteOK = new CommandButton(QStringLiteral("cmdSiteOK"), QStringLiteral("OK"), fraSite);
    lblFrontDoor = new Label(QStringLiteral("lblFrontDoor"), QStringLiteral("Front Door Faces"), fraSite);
    cboFrontDoor = new ComboBox(QStringLiteral("cboFrontDoor"), false, fraSite);
    cboFrontDoor->addItem(QString());
    cboFrontDoor->addItems(permitrecords::directions());
    lblBedrooms = new Label(QStringLiteral("lblBedrooms"), QStringLiteral("Bedrooms"), fraSite);
    txtBedrooms = new TextBox(QStringLiteral("txtBedrooms"), fraSite);
    lblLicence = new Label(QStringLiteral("lblLicence"), QStringLiteral("Licence No.:"), fraPrepBy);
    txtLicence = new TextBox(QStringLiteral("txtLicence"), fraPrepBy);

    // "Site Locator"
    fraSiteLocator = new Frame(QStringLiteral("fraSiteLocator"), QStringLiteral("Site Locator"), this);
    datState = new DataControl(QStringLiteral("datState"), fraSiteLocator);
    datState->setCaption(QStringLiteral("  Select Site"));
    datState->setReadOnly(true);
    datState->setBackColor(LocatorIdle);
    datState->setMarked(false);
    datState->setRecordSource(QStringLiteral("Weather Data"));
    auto locatorBox = [this](const char *name, const char *field) {
        auto *box = new TextBox(QString::fromLatin1(name), fraSiteLocator);
        // The data control is read-only: what a box shows is the record, not an entry.
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
        datState->bind(box, QString::fromLatin1(field));
        return box;
    };
    txtCity = locatorBox("txtCity", "City");
    txtState = locatorBox("txtState", "State");
    txtWinterTemp = locatorBox("txtWinterTemp", "Winter Design");
    txtSummerTemp = locatorBox("txtSummerTemp", "Summer Design");
    txtHDD = locatorBox("txtHDD", "HDD");
    txtWetBulb = locatorBox("txtWetBulb", "Wet Bulb");
    txtGrainsDiff50 = locatorBox("txtGrainsDiff50", "Gr_Diff_50_RH");
    txtGrainsDiff55 = locatorBox("txtGrainsDiff55", "Gr_Diff_55_RH");
    txtSwing = locatorBox("txtSwing", "Swing");
    txtRange = locatorBox("txtRange", "Daily Range");
    lblCity = new Label(QStringLiteral("lblCity"), QStringLiteral("City"), fraSiteLocator);
    lblState = new Label(QStringLiteral("lblState"), QStringLiteral("State"), fraSiteLocator);
    lblWinterDesign = new Label(QStringLiteral("lblWinterDesign"), QStringLiteral("Winter Design Temp. °F"), fraSiteLocator);
    lblSummerDesign = new Label(QStringLiteral("lblSummerDesign"), QStringLiteral("Summer Design Temp. °F"), fraSiteLocator);
    lblHDD = new Label(QStringLiteral("lblHDD"), QStringLiteral("Heating Degree Days"), fraSiteLocator);
    lblWetBulb = new Label(QStringLiteral("lblWetBulb"), QStringLiteral("Wet Bulb Temp.°F"), fraSiteLocator);
    lblGr50 = new Label(QStringLiteral("lblGr50"), QStringLiteral("Grains Diff.@50RH"), fraSiteLocator);
    lblGr55 = new Label(QStringLiteral("lblGr55"), QStringLiteral("Grains Diff.@55RH"), fraSiteLocator);
    lblTempSwing = new Label(QStringLiteral("lblTempSwing"), QStringLiteral("Swing"), fraSiteLocator);
    lblDailyRange = new Label(QStringLiteral("lblDailyRange"), QStringLiteral("Daily Range"), fraSiteLocator);
    lblFindStation = new Label(QStringLiteral("lblFindStation"), QStringLiteral("Find"), fraSiteLocator);
    txtFindStation = new TextBox(QStringLiteral("txtFindStation"), fraSiteLocator);
    txtFindStation->setTag(QStringLiteral("TT:[Type part of the station's name]"));
    cmdSiteLocatorOK = new CommandButton(QStringLiteral("cmdSiteLocatorOK"), QStringLiteral("OK"), fraSiteLocator);

    // Locked until the site is accepted.
    for (QWidget *w : std::initializer_list<QWidget *>{
             txtCity, txtState, txtWinterTemp, txtSummerTemp, txtHDD, txtWetBulb, txtGrainsDiff50, txtGrainsDiff55,
             txtSwing, txtRange, lblCity, lblState, lblWinterDesign, lblSummerDesign, lblHDD, lblWetBulb, lblGr50,
             lblGr55, lblTempSwing, lblDailyRange, lblFindStation, txtFindStation, datState, cmdSiteLocatorOK})
        w->setEnabled(false);
    fraSiteLocator->setEnabled(false);

    buildLayout();
    connectHandlers();
    setTabOrder();
    nameControls();
    forms::makeScrollable(this);
}

void FrmSiteInfo::buildLayout()
{
    auto personGrid = [](Frame *frame, Label *name, TextBox *nameBox, Label *co, TextBox *coBox, Label *street,
                         TextBox *streetBox, Label *city, TextBox *cityBox, Label *state, ComboBox *stateBox,
                         Label *zip, MaskedEdit *zipBox, Label *phone, MaskedEdit *phoneBox) {
        auto *g = new QGridLayout(frame);
        g->setColumnStretch(1, 1);
        addRow(g, 0, name, nameBox);
        addRow(g, 1, co, coBox);
        addRow(g, 2, street, streetBox);
        addRow(g, 3, city, cityBox);
        state->setBuddy(stateBox);
        g->addWidget(state, 4, 0);
        g->addWidget(stateBox, 4, 1);
        zip->setBuddy(zipBox);
        g->addWidget(zip, 4, 2, Qt::AlignRight);
        narrow(zipBox, 11);
        g->addWidget(zipBox, 4, 3, Qt::AlignLeft);
        narrow(phoneBox, 13);
        addRow(g, 5, phone, phoneBox, 1);
        g->setRowStretch(7, 1);
        return g;
    };
    personGrid(fraPrepFor, lblForName, txtForName, lblForCo, txtForCo, lblForAddress1, txtForAddress1, lblForCity,
               txtForCity, lblForState, Combo2, lblForZip, txtForZip, lblForPhone, MaskEdBox1);
    QGridLayout *by = personGrid(fraPrepBy, lblByName, txtByName, lblByCo, txtByCo, lblByAddress1, txtByAddress1,
                                 lblByCity, txtByCity, lblByState, Combo3, lblByZip, txtByZip, lblByPhone, MaskEdBox2);
    narrow(txtLicence, 16);
    addRow(by, 6, lblLicence, txtLicence, 1);

    auto *site = new QGridLayout(fraSite);
    site->setColumnStretch(1, 1);
    addRow(site, 0, lblSiteCity, txtSiteCity, 2);
    addRow(site, 1, lblSiteState, Combo1, 2);
    narrow(txtWinterInTemp, 5);
    narrow(txtSummerInTemp, 5);
    addRow(site, 2, lblWinterInTemp, txtWinterInTemp, 1);
    addRow(site, 3, lblSummerInTemp, txtSummerInTemp, 1);
    auto *rh = new QHBoxLayout;
    rh->addWidget(opt55RH);
    rh->addWidget(opt50RH);
    rh->addStretch(1);
    site->addWidget(lblDesignRH, 4, 0);
    site->addLayout(rh, 4, 1, 1, 2);
    narrow(cboFrontDoor, 4);
    narrow(txtBedrooms, 3);
    addRow(site, 5, lblFrontDoor, cboFrontDoor, 1);
    addRow(site, 6, lblBedrooms, txtBedrooms, 1);
    site->setRowStretch(7, 1);
    site->addWidget(cmdSiteOK, 8, 2, Qt::AlignRight);

    auto *loc = new QGridLayout(fraSiteLocator);
    loc->setColumnStretch(1, 1);
    loc->setColumnStretch(3, 1);
    loc->addWidget(datState, 0, 0, 1, 4);
    // The station's name across the frame, then its figures in pairs: winter beside summer, 50 % beside 55 %.
    lblCity->setBuddy(txtCity);
    loc->addWidget(lblCity, 1, 0);
    loc->addWidget(txtCity, 1, 1, 1, 3);
    const struct { Label *label; TextBox *box; int row; int col; } cells[] = {
        {lblState, txtState, 2, 0},             {lblHDD, txtHDD, 2, 2},
        {lblWinterDesign, txtWinterTemp, 3, 0}, {lblSummerDesign, txtSummerTemp, 3, 2},
        {lblDailyRange, txtRange, 4, 0},        {lblWetBulb, txtWetBulb, 4, 2},
        {lblGr50, txtGrainsDiff50, 5, 0},       {lblGr55, txtGrainsDiff55, 5, 2},
        {lblTempSwing, txtSwing, 6, 0},
    };
    for (const auto &c : cells) {
        c.label->setBuddy(c.box);
        loc->addWidget(c.label, c.row, c.col);
        loc->addWidget(c.box, c.row, c.col + 1);
    }
    lblFindStation->setBuddy(txtFindStation);
    loc->addWidget(lblFindStation, 7, 0);
    loc->addWidget(txtFindStation, 7, 1, 1, 3);
    loc->setRowStretch(8, 1);
    loc->addWidget(cmdSiteLocatorOK, 9, 3, Qt::AlignRight);

    auto *top = new QGridLayout(this);
    top->addWidget(fraPrepFor, 0, 0);
    top->addWidget(fraPrepBy, 0, 1);
    top->addWidget(fraSite, 1, 0);
    top->addWidget(fraSiteLocator, 1, 1);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(1, 1);
    top->setRowStretch(2, 1);
}

void FrmSiteInfo::connectHandlers()
{
    connect(txtByName, &TextBox::GotFocus, this, &FrmSiteInfo::txtByName_GotFocus);
    connect(txtByCo, &TextBox::GotFocus, this, &FrmSiteInfo::txtByCo_GotFocus);
    connect(txtByAddress1, &TextBox::GotFocus, this, &FrmSiteInfo::txtByAddress1_GotFocus);
    connect(txtByCity, &TextBox::GotFocus, this, &FrmSiteInfo::txtByCity_GotFocus);
    connect(txtByZip, &TextBox::GotFocus, this, &FrmSiteInfo::txtByZip_GotFocus);
    connect(MaskEdBox2, &TextBox::GotFocus, this, &FrmSiteInfo::MaskEdBox2_GotFocus);
    connect(fraSite, &Frame::Click, this, &FrmSiteInfo::fraSite_Click);
    connect(txtSiteCity, &TextBox::GotFocus, this, &FrmSiteInfo::txtSiteCity_GotFocus);
    connect(Combo1, &ComboBox::GotFocus, this, &FrmSiteInfo::Combo1_GotFocus);
    connect(txtWinterInTemp, &TextBox::GotFocus, this, &FrmSiteInfo::txtWinterInTemp_GotFocus);
    connect(txtSummerInTemp, &TextBox::GotFocus, this, &FrmSiteInfo::txtSummerInTemp_GotFocus);
    connect(opt55RH, &OptionButton::GotFocus, this, &FrmSiteInfo::opt55RH_GotFocus);
    connect(opt50RH, &OptionButton::GotFocus, this, &FrmSiteInfo::opt50RH_GotFocus);
    connect(cmdSiteOK, &CommandButton::Click, this, &FrmSiteInfo::cmdSiteOK_Click);
    connect(txtSiteCity, &TextBox::Change, this, &FrmSiteInfo::siteEntry_Change);
    connect(Combo1, &ComboBox::Change, this, &FrmSiteInfo::siteEntry_Change);
    connect(txtWinterInTemp, &TextBox::Change, this, &FrmSiteInfo::siteEntry_Change);
    connect(txtSummerInTemp, &TextBox::Change, this, &FrmSiteInfo::siteEntry_Change);
    connect(opt55RH, &OptionButton::Click, this, &FrmSiteInfo::siteEntry_Change);
    connect(opt50RH, &OptionButton::Click, this, &FrmSiteInfo::siteEntry_Change);
    connect(txtWinterInTemp, &TextBox::LostFocus, this,
            [this] { temperature_LostFocus("+txtWinterInTemp_LostFocus", txtWinterInTemp); });
    connect(txtSummerInTemp, &TextBox::LostFocus, this,
            [this] { temperature_LostFocus("+txtSummerInTemp_LostFocus", txtSummerInTemp); });
    connect(txtFindStation, &TextBox::Change, this, &FrmSiteInfo::txtFindStation_Change);
    connect(txtFindStation, &TextBox::KeyPress, this, &FrmSiteInfo::txtFindStation_KeyPress);
    connect(cmdSiteLocatorOK, &CommandButton::Click, this, &FrmSiteInfo::cmdSiteLocatorOK_Click);
    connect(cboFrontDoor, &ComboBox::Click, this, &FrmSiteInfo::cboFrontDoor_Click);
    connect(txtBedrooms, &TextBox::Change, this, &FrmSiteInfo::txtBedrooms_Change);
    connect(txtBedrooms, &TextBox::LostFocus, this, &FrmSiteInfo::txtBedrooms_LostFocus);
    connect(txtLicence, &TextBox::Change, this, &FrmSiteInfo::txtLicence_Change);
}

void FrmSiteInfo::setTabOrder()
{
    // Down the "Prepared For" block, then "Prepared By", then the site and its OK, then the locator.
    const QList<QWidget *> order = {txtForName, txtForCo,      txtForAddress1, txtForCity,      Combo2,
                                    txtForZip,  MaskEdBox1,    txtByName,      txtByCo,         txtByAddress1,
                                    txtByCity,  Combo3,        txtByZip,       MaskEdBox2,      txtLicence,
                                    txtSiteCity, Combo1,   txtWinterInTemp, txtSummerInTemp, opt55RH,
                                    opt50RH,    cboFrontDoor,  txtBedrooms,    cmdSiteOK,       datState,
                                    txtFindStation, cmdSiteLocatorOK};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// ------------------------------------------------------------------------------------------------------- load/close

void FrmSiteInfo::Form_Load()
{
    handler(MODULE, "+Form_Load", [&] {
        StateList(Combo1);
        StateList(Combo2);
        StateList(Combo3);
        // The locator's state box is only read: the longest state name must show whole in it.
        const int widest = StateNamesWidth(txtState->font());
        const int chrome = txtState->sizeHint().width() - 17 * txtState->fontMetrics().horizontalAdvance(u'x');
        txtState->setMinimumWidth(widest + std::max(chrome, 0) + 2);
        // Looked up now, so the data control opens the copy beside the program when there is none here.
        datState->setDatabaseName(App::instance().dataFile(QStringLiteral("CLIMATE.sqlite")));
        GetByDefaults();
    });
}

bool FrmSiteInfo::QueryUnload()
{
    bool mayClose = true;
    handler(MODULE, "+Form_QueryUnload", [&] {
        if (design().ClosingByProgram)
            return;
        mayClose = false;
        dialogs().message(
            QStringLiteral("Site Information screen should not be closed.  Use menu options to go to another screen."),
            DialogService::Buttons::OK, DialogService::Icon::Information);
    });
    return mayClose;
}

QString FrmSiteInfo::stateCriterion(const QString &state)
{
    // A quote inside the literal is written twice, so a name can never end the literal early.
    QString literal = state;
    literal.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("State = '") + literal + u'\'';
}

void FrmSiteInfo::disableSiteLocator()
{
    TRACE_PROC(MODULE, "-DisableSiteLocator");
    fraSiteLocator->setEnabled(false);
    datState->setBackColor(LocatorIdle);
    datState->setMarked(false);
}

void FrmSiteInfo::siteEntry_Change()
{
    handler(MODULE, "+SiteEntry_Change", [&] {
        // The locator's conditions were worked out for the site as accepted: a changed site is accepted again
        // before the locator can be used.
        cmdSiteOK->setEnabled(true);
        if (fraSiteLocator->isEnabled())
            disableSiteLocator();
    });
}

void FrmSiteInfo::temperature_LostFocus(const char *procedure, TextBox *box)
{
    if (!entrycheck::leftByDesigner(box))
        return;
    handler(MODULE, procedure, [&] {
        // An empty box is told about when the site is accepted.
        if (!box->text().trimmed().isEmpty())
            entrycheck::read(box, formName());
    });
}

void FrmSiteInfo::ShowDesign(bool revisit)
{
    handler(MODULE, "+ShowDesign", [&] {
        const Design &doc = App::instance().document();
        forminputs::restore(this, doc.inputs(formName()));
        showSiteFacts();
        m_revisiting = revisit;
        if (doc.model().SiteInfoDone) {
            // The site as accepted, its locator on the station the design took.
            m_locatorState = Combo1->text();
            EnableSiteLocator();
            datState->setBackColor(LocatorActive);
            datState->setMarked(true);
            showStation(doc.model().StationName);
            cmdSiteOK->setEnabled(false);
        }
    });
}

void FrmSiteInfo::EnableSiteLocator()
{
    TRACE_PROC(MODULE, "-EnableSiteLocator");
    fraSiteLocator->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{
             txtCity, txtState, txtWinterTemp, txtSummerTemp, txtHDD, txtWetBulb, txtGrainsDiff50, txtGrainsDiff55,
             txtSwing, txtRange, lblCity, lblState, lblWinterDesign, lblSummerDesign, lblHDD, lblWetBulb, lblGr50,
             lblGr55, lblTempSwing, lblDailyRange, lblFindStation, txtFindStation, datState, cmdSiteLocatorOK})
        w->setEnabled(true);
}

// --------------------------------------------------------------------------------------------------- focus handlers

void FrmSiteInfo::txtByName_GotFocus() { handler(MODULE, "+txtByName_GotFocus", [] { SetSelected(); }); }
void FrmSiteInfo::txtByCo_GotFocus() { handler(MODULE, "+txtByCo_GotFocus", [] { SetSelected(); }); }
void FrmSiteInfo::txtByAddress1_GotFocus() { handler(MODULE, "+txtByAddress1_GotFocus", [] { SetSelected(); }); }
void FrmSiteInfo::txtByCity_GotFocus() { handler(MODULE, "+txtByCity_GotFocus", [] { SetSelected(); }); }
void FrmSiteInfo::txtByZip_GotFocus() { handler(MODULE, "+txtByZip_GotFocus", [] { SetSelected(); }); }
void FrmSiteInfo::MaskEdBox2_GotFocus() { handler(MODULE, "+MaskEdBox2_GotFocus", [] { SetSelected(); }); }

// Any return to the site data lets it be accepted anew.
void FrmSiteInfo::fraSite_Click()
{
    handler(MODULE, "+fraSite_Click", [&] { cmdSiteOK->setEnabled(true); });
}

void FrmSiteInfo::Combo1_GotFocus()
{
    handler(MODULE, "+Combo1_GotFocus", [&] { cmdSiteOK->setEnabled(true); });
}

void FrmSiteInfo::opt55RH_GotFocus()
{
    handler(MODULE, "+opt55RH_GotFocus", [&] { cmdSiteOK->setEnabled(true); });
}

void FrmSiteInfo::opt50RH_GotFocus()
{
    handler(MODULE, "+opt50RH_GotFocus", [&] { cmdSiteOK->setEnabled(true); });
}

void FrmSiteInfo::txtWinterInTemp_GotFocus()
{
    handler(MODULE, "+txtWinterInTemp_GotFocus", [&] {
        cmdSiteOK->setEnabled(true);
        SetSelected();
    });
}

void FrmSiteInfo::txtSummerInTemp_GotFocus()
{
    handler(MODULE, "+txtSummerInTemp_GotFocus", [&] {
        cmdSiteOK->setEnabled(true);
        SetSelected();
    });
}

void FrmSiteInfo::txtSiteCity_GotFocus()
{
    handler(MODULE, "+txtSiteCity_GotFocus", [&] {
        cmdSiteOK->setEnabled(true);
        SetSelected();
        if (!txtForName->text().isEmpty())
            return;
        const auto answer = dialogs().message(
            QStringLiteral("Do you want to finish filling out the 'Prepared For/By'  information above before "
                           "continuing?"),
            DialogService::Buttons::YesNo, DialogService::Icon::Exclamation, QStringLiteral("Information"));
        if (answer == DialogService::Answer::Yes)
            txtForName->setFocus(Qt::OtherFocusReason);
    });
}

// ------------------------------------------------------------------------------------------------- accepting a site

void FrmSiteInfo::cmdSiteOK_Click()
{
    handler(MODULE, "+cmdSiteOK_Click", [&] {
        DesignModel &d = design();

        // Remembered even when the entry is then refused.
        SaveByDefaults();

        if (Combo1->text().isEmpty() || txtSiteCity->text().isEmpty()) {
            dialogs().message(QStringLiteral(" Please complete Site Information section."), DialogService::Buttons::OK,
                              DialogService::Icon::Information, SiteTitle);
            if (Combo1->text().isEmpty())
                Combo1->setFocus(Qt::OtherFocusReason);
            else
                txtSiteCity->setFocus(Qt::OtherFocusReason);
            return;
        }
        m_locatorState = Combo1->text();
        showStation(txtSiteCity->text());
        cmdSiteOK->setEnabled(false);

        if (opt50RH->value()) {
            d.DesignRH = DesignValue(50);
        } else if (opt55RH->value()) {
            d.DesignRH = DesignValue(55);
        } else {
            dialogs().message(QStringLiteral("Please choose either the 50% or 55% ") + Crlf +
                                  QStringLiteral("Relative Humidity before continuing."),
                              DialogService::Buttons::OK, DialogService::Icon::Information, SiteTitle);
            return;
        }

        if (txtWinterInTemp->text().isEmpty() || txtSummerInTemp->text().isEmpty()) {
            dialogs().message(QStringLiteral("You must enter both the indoor and ") + Crlf +
                                  QStringLiteral("outdoor design temperatures before") + Crlf +
                                  QStringLiteral("continuing."),
                              DialogService::Buttons::OK, DialogService::Icon::Exclamation, SiteTitle);
            return;
        }
        // An indoor temperature is a plain figure in its range, or nothing is taken from the site.
        const entries::Reading winter = entrycheck::read(txtWinterInTemp, formName());
        if (!winter.ok())
            return;
        const entries::Reading summer = entrycheck::read(txtSummerInTemp, formName());
        if (!summer.ok())
            return;
        d.WinterIndoorTemp = num::wholeNumber16(winter.value);
        d.SummerIndoorTemp = DesignValue(summer.value);

        // The sheet takes the job data out of sight, under the site form.
        App &app = App::instance();
        Form *sheet = app.existingForm(QStringLiteral("Spread"));
        if (!sheet && App::isRegistered(QStringLiteral("Spread")))
            sheet = app.form(QStringLiteral("Spread"));
        if (sheet)
            minimiseBehind(sheet);

        SummaryCellWrite(cells::JobCol, cells::PreparedForNameRow, txtForName->text());
        SummaryCellWrite(cells::JobCol, cells::PreparedForCompanyRow, txtForCo->text());
        SummaryCellWrite(cells::JobCol, cells::PreparedForAddressRow, txtForAddress1->text());
        SummaryCellWrite(cells::JobCol, cells::PreparedForCityRow,
                         cityStateZip(txtForCity->text(), Combo2->text(), txtForZip->text()));
        SummaryCellWrite(cells::JobCol, cells::PreparedForPhoneRow, MaskEdBox1->text());
        SummaryCellWrite(cells::JobCol, cells::PreparedByNameRow, txtByName->text());
        SummaryCellWrite(cells::JobCol, cells::PreparedByCompanyRow, txtByCo->text());
        SummaryCellWrite(cells::JobCol, cells::PreparedByAddressRow, txtByAddress1->text());
        SummaryCellWrite(cells::JobCol, cells::PreparedByCityRow,
                         cityStateZip(txtByCity->text(), Combo3->text(), txtByZip->text()));
        SummaryCellWrite(cells::JobCol, cells::PreparedByPhoneRow, MaskEdBox2->text());
        SummaryCellWrite(cells::JobCol, cells::SiteRow, txtSiteCity->text() + QStringLiteral(", ") + Combo1->text());

        EnableSiteLocator();
        datState->setBackColor(LocatorActive);
        datState->setMarked(true);
        d.SiteInfoDone = -1;
        // The next step is the station: the locator, its Find box and its OK follow.
        datState->setFocus(Qt::OtherFocusReason);
    });
}

void FrmSiteInfo::showStation(const QString &typed)
{
    TRACE_PROC(MODULE, "-showStation");
    RecordSet *set = datState->Recordset();
    // A state without stations leaves the record where it was, as a failed find does.
    if (const int record = findStation(*set, stateCriterion(m_locatorState), typed))
        set->moveTo(record);
}

void FrmSiteInfo::txtFindStation_Change()
{
    handler(MODULE, "+txtFindStation_Change", [&] { showStation(txtFindStation->text()); });
}

void FrmSiteInfo::txtFindStation_KeyPress(int keyAscii)
{
    handler(MODULE, "+txtFindStation_KeyPress", [&] {
        if (keyAscii == '\r' && cmdSiteLocatorOK->isEnabled())
            cmdSiteLocatorOK->press();
    });
}

void FrmSiteInfo::cmdSiteLocatorOK_Click()
{
    handler(MODULE, "+cmdSiteLocatorOK_Click", [&] {
        DesignModel &d = design();
        App &app = App::instance();

        setHourglass(true);
        // A runtime error ends the step; the pointer must not stay an hourglass over a live form.
        OnExit pointer([this] { setHourglass(false); });

        d.WinterOutdoorTemp = DesignValue(num::textValue(txtWinterTemp->text()));
        d.SummerOutdoorTemp = num::wholeNumber16(num::textValue(txtSummerTemp->text()));
        d.StationName = txtCity->text();

        d.WinterTempDiff =
            DesignValue(num::textValue(Round(num::signedText(double(d.WinterIndoorTemp) - d.WinterOutdoorTemp.toNumber()))));

        if (double(d.SummerOutdoorTemp) <= d.SummerIndoorTemp.toNumber())
            d.SummerTempDiff = DesignValue(0);
        else
            // An indoor entry with a fraction (75.2) would give Round a text like " 13.8", which it turns into
            // " 140": the difference is taken to the whole degree first, as the tables step in whole degrees.
            d.SummerTempDiff = DesignValue(num::textValue(Round(num::signedText(
                double(num::wholeNumber16(double(d.SummerOutdoorTemp) - d.SummerIndoorTemp.toNumber()))))));

        // The summer tables have no high-swing column at 10 degrees; the medium one serves.
        if (d.SummerTempDiff.toNumber() == 10 && txtSwing->text() == QStringLiteral("H"))
            d.SummerHtmColumn = QStringLiteral("10M");
        else
            d.SummerHtmColumn = num::signedText(d.SummerTempDiff.toNumber()) + txtSwing->text();

        if (d.DesignRH.toNumber() == 55)
            d.GrainsDiff = num::wholeNumber16(num::textValue(txtGrainsDiff55->text()));
        else
            d.GrainsDiff = num::wholeNumber16(num::textValue(txtGrainsDiff50->text()));

        const QString envelopeName = QStringLiteral("SS_Case");
        Form *envelope = nullptr;
        if (App::isRegistered(envelopeName) && !m_revisiting)
            envelope = app.form(envelopeName);

        SummaryCellWrite(cells::FigureCol, cells::WinterIndoorRow, num::plainText(int(d.WinterIndoorTemp)));
        SummaryCellWrite(cells::FigureCol, cells::WinterOutdoorRow, d.WinterOutdoorTemp.toText());
        SummaryCellWrite(cells::FigureCol, cells::WinterDiffRow, d.WinterTempDiff.toText());
        SummaryCellWrite(cells::FigureCol, cells::SummerIndoorRow, d.SummerIndoorTemp.toText());
        SummaryCellWrite(cells::FigureCol, cells::SummerOutdoorRow, num::plainText(int(d.SummerOutdoorTemp)));
        SummaryCellWrite(cells::FigureCol, cells::SummerDiffRow, d.SummerTempDiff.toText());
        SummaryCellWrite(cells::FigureCol, cells::HumidityRow, d.DesignRH.toText());
        SummaryCellWrite(cells::FigureCol, cells::DailyRangeRow, num::signedText(num::textValue(txtRange->text())));
        SummaryCellWrite(cells::JobCol, cells::StationRow, d.StationName);

        setHourglass(false);
        if (m_revisiting) {
            // The design's site again: the envelope and the rest follow the new conditions, and the rooms are
            // offered the changed multipliers; the designer stays where they were.
            app.run(QStringLiteral("RetakeEnvelope"));
            app.run(QStringLiteral("RecalculateInfiltration"));
            app.run(QStringLiteral("OfferRecalculation"));
            d.ClosingByProgram = -1;
            OnExit closing([&d] { d.ClosingByProgram = 0; });
            Unload();
            return;
        }
        // The envelope form comes up while the site form is still in front: the area then gives it the maximised
        // state as it activates it. Maximising a child window that is already shown hides and shows it again,
        // and the focus would leave the envelope's first box on the way (its lost-focus check then speaks).
        if (envelope)
            envelope->Show();
        {
            d.ClosingByProgram = -1;
            OnExit closing([&d] { d.ClosingByProgram = 0; });
            Unload();
        }

        if (!envelope)
            return;
        envelope->setWindowStateTo(WindowState::Maximized);
        if (QWidget *ceiling = envelope->findChild<QWidget *>(QStringLiteral("txtCeilingHeight")))
            ceiling->setFocus(Qt::OtherFocusReason);
    });
}

// ------------------------------------------------------------------------------------------ the plan review's entries

void FrmSiteInfo::showSiteFacts()
{
    TRACE_PROC(MODULE, "-showSiteFacts");
    const SiteFacts &f = App::instance().document().siteFacts();
    cboFrontDoor->setTextQuietly(f.frontDoor);
    txtBedrooms->setTextQuietly(f.bedrooms ? QString::number(*f.bedrooms) : QString());
    txtLicence->setTextQuietly(f.licence);
}

void FrmSiteInfo::takeSiteFacts()
{
    TRACE_PROC(MODULE, "-takeSiteFacts");
    Design &doc = App::instance().document();
    SiteFacts f = doc.siteFacts();
    f.frontDoor = cboFrontDoor->text();
    f.licence = txtLicence->text().trimmed();
    // A bedroom count that is no figure is none: the design never holds one its box doesn't show.
    const entries::Reading bedrooms = entrycheck::peek(txtBedrooms, formName());
    if (bedrooms.status == entries::Reading::Number)
        f.bedrooms = int(bedrooms.value);
    else
        f.bedrooms.reset();
    doc.setSiteFacts(f);
}

void FrmSiteInfo::cboFrontDoor_Click()
{
    handler(MODULE, "+cboFrontDoor_Click", [&] { takeSiteFacts(); });
}

void FrmSiteInfo::txtBedrooms_Change()
{
    handler(MODULE, "+txtBedrooms_Change", [&] { takeSiteFacts(); });
}

void FrmSiteInfo::txtBedrooms_LostFocus()
{
    if (!entrycheck::leftByDesigner(txtBedrooms))
        return;
    handler(MODULE, "+txtBedrooms_LostFocus", [&] { entrycheck::read(txtBedrooms, formName()); });
}

void FrmSiteInfo::txtLicence_Change()
{
    handler(MODULE, "+txtLicence_Change", [&] { takeSiteFacts(); });
}
