#include "frmaddwa.h"

#include "util/accessnames.h"
#include "frmroom.h"
#include "util/entrycheck.h"

#include "core/numbers.h"
#include "core/runtimeerror.h"
#include "core/trace.h"
#include "shell/app.h"
#include "util/position.h"
#include "util/lastentry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const char *const MODULE = "FRMADDWA";

template <typename T>
T *roomControl(Form *room, const char *name)
{
    if (!room)
        throw RuntimeError(Err::ObjectVariableNotSet);
    T *c = room->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        throw RuntimeError(Err::ObjectVariableNotSet);
    return c;
}
} // namespace

CALORA_REGISTER_FORM("frmAddWall", FrmAddWall)

FrmAddWall::FrmAddWall()
    : Form(QStringLiteral("frmAddWall"), MODULE, false)
{
    setCaption(QStringLiteral("Additional Wall Sq.Ft."));
    setWindowFlag(Qt::Dialog);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(10, 10, 10, 10);
    page->setSpacing(8);

    SSPanel1 = new Panel(QStringLiteral("SSPanel1"), this);
    auto *p1 = new QVBoxLayout(SSPanel1);
    // The run of blanks is what puts the second sentence on a line of its own in the designed width.
    Label1 = new Label(QStringLiteral("Label1"),
                       QStringLiteral("Calora calculates gross wall using (ceiling ht. x  running ft.)") +
                           QString(45, u' ') +
                           QStringLiteral("There may be additional gross    wall sq.ft. to add to this figure."),
                       SSPanel1);
    Label1->setWordWrap(true);
    Label1->setFixedWidth(440);
    p1->addWidget(Label1);
    page->addWidget(SSPanel1);

    SSPanel2 = new Panel(QStringLiteral("SSPanel2"), this);
    auto *p2 = new QHBoxLayout(SSPanel2);
    Label3 = new Label(QStringLiteral("Label3"), QStringLiteral("Additional Sq.ft.?"), SSPanel2);
    SSOptYes = new OptionButton(QStringLiteral("SSOptYes"), QStringLiteral("Yes"), SSPanel2);
    SSOptNo = new OptionButton(QStringLiteral("SSOptNo"), QStringLiteral("No"), SSPanel2);
    p2->addWidget(Label3);
    p2->addWidget(SSOptYes);
    p2->addWidget(SSOptNo);
    p2->addStretch(1);
    page->addWidget(SSPanel2);

    // The area's caption starts where the captions inside the panels above it start, and its box where the
    // Yes option starts.
    auto *area = new QHBoxLayout;
    area->setContentsMargins(SSPanel2->frameWidth() + p2->contentsMargins().left(), 0, 0, 0);
    Label2 = new Label(QStringLiteral("Label2"), QStringLiteral("Sq.Ft. to Add"), this);
    Label2->setEnabled(false);
    txtSqFtAdd = new TextBox(QStringLiteral("txtSqFtAdd"), this);
    txtSqFtAdd->setFixedWidth(70);
    txtSqFtAdd->setAlignment(Qt::AlignRight);
    txtSqFtAdd->setVisible(false);
    Label2->setMinimumWidth(Label3->sizeHint().width());
    area->setSpacing(p2->spacing());
    area->addWidget(Label2);
    area->addWidget(txtSqFtAdd);
    area->addStretch(1);
    page->addLayout(area);

    SSPWallChoice = new Panel(QStringLiteral("SSPWallChoice"), this);
    auto *pw = new QHBoxLayout(SSPWallChoice);
    SSOptW1 = new OptionButton(QStringLiteral("SSOptW1"), QStringLiteral("Wall 1"), SSPWallChoice);
    SSOptW2 = new OptionButton(QStringLiteral("SSOptW2"), QStringLiteral("Wall 2"), SSPWallChoice);
    pw->addWidget(SSOptW1);
    pw->addWidget(SSOptW2);
    pw->addStretch(1);
    SSPWallChoice->setVisible(false);
    page->addWidget(SSPWallChoice);

    SSCmdAddWall = new CommandButton(QStringLiteral("SSCmdAddWall"), QStringLiteral("OK"), this);
    SSCmdAddWall->setDefault(true);
    page->addWidget(SSCmdAddWall, 0, Qt::AlignRight);

    speech::name(this, {
        {"SSOptYes", "Additional sq.ft.: Yes"},
        {"SSOptNo", "Additional sq.ft.: No"},
        {"txtSqFtAdd", "Sq.ft. to add"},
        {"SSOptW1", "Add to Wall 1"},
        {"SSOptW2", "Add to Wall 2"},
        {"SSCmdAddWall", "OK: take the additional wall"},
    });
    Label2->setBuddy(txtSqFtAdd);
    setDefaultButton(SSCmdAddWall);
    setClosesOnEscape(true);

    connect(SSOptYes, &OptionButton::Click, this, [this] { SSOptYes_Click(); });
    connect(txtSqFtAdd, &TextBox::GotFocus, this, [this] { txtSqFtAdd_GotFocus(); });
    connect(SSCmdAddWall, &CommandButton::Click, this, [this] { SSCmdAddWall_Click(); });
}

void FrmAddWall::Form_Load()
{
    handler(MODULE, "+Form_Load", [&] {
        // A dialog of the main window: it stays in front of the room it serves.
        setParent(App::instance().mainWindow(), windowFlags() | Qt::Dialog);
        adjustSize();
        CenterForm(this);
    });
}

void FrmAddWall::SSOptYes_Click()
{
    handler(MODULE, "+SSOptYes_Click", [&] {
        Label2->setEnabled(true);
        txtSqFtAdd->setVisible(true);
        txtSqFtAdd->setFocus(Qt::OtherFocusReason);
        SSPWallChoice->setVisible(true);
        adjustSize();
    });
}

void FrmAddWall::txtSqFtAdd_GotFocus()
{
    handler(MODULE, "+txtSqFtAdd_GotFocus", [&] { lastFocusedEntry() = txtSqFtAdd; });
}

void FrmAddWall::SSCmdAddWall_Click()
{
    handler(MODULE, "+SSCmdAddWall_Click", [&] {
        if (SSOptYes->value()) {
            if (txtSqFtAdd->text().isEmpty()) {
                App::instance().dialogs().message(QStringLiteral("Please enter the sq. ft. of additional wall area."),
                                                  DialogService::Buttons::OK, DialogService::Icon::Information,
                                                  QStringLiteral("Additional Wall Sq.Ft."));
                txtSqFtAdd->setFocus(Qt::OtherFocusReason);
                return;
            }
            if (!entrycheck::read(txtSqFtAdd, formName()).ok())
                return;
            auto *room = qobject_cast<FrmRoom *>(m_room.data());
            if (!room)
                throw RuntimeError(Err::ObjectVariableNotSet, QStringLiteral("The room this dialog adds to is gone."));
            const int wall = SSOptW1->value() ? 1 : SSOptW2->value() ? 2 : 0;
            // A wall taller than the room's ceiling: its extra area is the room's own entry, taken at once.
            if (wall) {
                // An area that would make a wall the room can't hold is refused here, in its own box.
                if (!room->setAdditionalWall(wall, txtSqFtAdd->text().trimmed())) {
                    entrycheck::refocus(txtSqFtAdd);
                    return;
                }
                if (wall == 1)
                    roomControl<TextBox>(m_room, "txtPeople")->setFocus(Qt::OtherFocusReason);
            }
        }
        Unload();
    });
}
