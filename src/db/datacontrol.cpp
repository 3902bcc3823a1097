#include "datacontrol.h"

#include "db/recordset.h"
#include "core/datafiles.h"
#include "core/runtimeerror.h"
#include "core/trace.h"
#include "util/controls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

DataControl::DataControl(const QString &name, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto *row = new QHBoxLayout(this);
    // A margin wide enough for the frame of an active search and the focus line inside it.
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(0);
    auto arrow = [this, row, &name](const char *suffix, const QString &glyph, const QString &where) {
        auto *b = new QToolButton(this);
        b->setObjectName(name + QString::fromLatin1(suffix));
        b->setText(glyph);
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(where);
        b->setAccessibleName(where.left(1).toUpper() + where.mid(1) + QStringLiteral(" record"));
        connect(b, &QToolButton::clicked, this, [this, where] {
            handler("DATACTL", "+navigate", [&] { navigate(where); });
        });
        return b;
    };
    m_first = arrow("_first", QStringLiteral("|\u25C0"), QStringLiteral("first"));
    m_prev = arrow("_previous", QStringLiteral("\u25C0"), QStringLiteral("previous"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(name + QStringLiteral("_caption"));
    m_caption->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    m_caption->setMinimumWidth(40);
    m_next = arrow("_next", QStringLiteral("\u25B6"), QStringLiteral("next"));
    m_last = arrow("_last", QStringLiteral("\u25B6|"), QStringLiteral("last"));
    row->addWidget(m_first);
    row->addWidget(m_prev);
    row->addWidget(m_caption, 1);
    row->addWidget(m_next);
    row->addWidget(m_last);
    setBackColor(QColor(0xC0, 0xC0, 0xC0));
    // A Tab stop, so that the records can be stepped through without the mouse; a click on an arrow leaves the
    // focus where it was, as it always has.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_KeyboardFocusChange);
}

DataControl::~DataControl() = default;

QString DataControl::caption() const { return m_caption->text(); }
void DataControl::setCaption(const QString &c)
{
    m_caption->setText(c);
    if (accessibleName().isEmpty() || accessibleName() == m_spokenCaption) {
        m_spokenCaption = c.simplified();
        setAccessibleName(m_spokenCaption);
    }
}

void DataControl::setMarked(bool on)
{
    if (m_marked == on)
        return;
    m_marked = on;
    update();
}

void DataControl::step(int records)
{
    RecordSet *rs = Recordset();
    if (rs->recordCount() < 1)
        return;
    const int from = std::clamp(rs->recordNumber(), 1, rs->recordCount());
    rs->moveTo(std::clamp(from + records, 1, rs->recordCount()));
}

void DataControl::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & ~(Qt::KeypadModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    const char *where = nullptr;
    int page = 0;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: where = "previous"; break;
    case Qt::Key_Right:
    case Qt::Key_Down: where = "next"; break;
    case Qt::Key_Home: where = "first"; break;
    case Qt::Key_End: where = "last"; break;
    case Qt::Key_PageUp: page = -PageRecords; break;
    case Qt::Key_PageDown: page = PageRecords; break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    if (!isEnabled())
        return;
    handler("DATACTL", "+navigate", [&] {
        if (where)
            navigate(QString::fromLatin1(where));
        else
            step(page);
    });
}

void DataControl::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    update();
}

void DataControl::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    update();
}

void DataControl::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    if (!m_marked && !hasFocus())
        return;
    QPainter p(this);
    const QColor mark = ctl::markOn(backColor());
    // In the margin around the arrows and the caption, which paint over the rest.
    if (m_marked) {
        const QRect r = rect();
        p.fillRect(QRect(r.left(), r.top(), r.width(), 2), mark);
        p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), mark);
        p.fillRect(QRect(r.left(), r.top(), 2, r.height()), mark);
        p.fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), mark);
    }
    if (hasFocus()) {
        p.setPen(QPen(mark, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void DataControl::setBackColor(const QColor &c)
{
    ctl::setBackColor(this, c);
    ctl::setBackColor(m_caption, c);
}

QColor DataControl::backColor() const { return ctl::backColor(this); }

void DataControl::Refresh()
{
    // The old set stays until the new one opened: a failed refresh leaves the control as it was.
    auto set = std::make_unique<RecordSet>(datafiles::path(m_databaseName), m_recordSource);
    for (const auto &b : std::as_const(m_bound))
        if (b.first && !set->hasField(b.second))
            throw RuntimeError(Err::DbItemNotFound,
                               QStringLiteral("Item not found in this collection: the table '%1' has no field '%2' for %3.")
                                   .arg(m_recordSource, b.second, b.first->objectName()));
    m_set = std::move(set);
    connect(m_set.get(), &RecordSet::currentChanged, this, [this] {
        showCurrent();
        emit Reposition();
    });
    emit recordSetChanged(m_set.get());
    showCurrent();
    emit Reposition();
}

RecordSet *DataControl::Recordset()
{
    if (!m_set)
        Refresh();
    return m_set.get();
}

void DataControl::bind(TextBox *box, const QString &field)
{
    if (m_set && !m_set->hasField(field))
        throw RuntimeError(Err::DbItemNotFound,
                           QStringLiteral("Item not found in this collection: the table '%1' has no field '%2'.")
                               .arg(m_recordSource, field));
    m_bound.append(qMakePair(QPointer<TextBox>(box), field));
    if (box) {
        box->setReadOnly(m_readOnly);
        if (m_set && m_set->recordNumber() >= 1 && !m_set->isEOF())
            box->setText(m_set->fieldText(field));
    }
}

void DataControl::navigate(const QString &where)
{
    RecordSet *rs = Recordset();
    const QString w = where.trimmed().toLower();
    if (w == QLatin1String("first")) {
        rs->MoveFirst();
    } else if (w == QLatin1String("last")) {
        rs->MoveLast();
    } else if (w == QLatin1String("next")) {
        // The arrows never leave the set: past the last record they stay on it.
        rs->MoveNext();
        if (rs->isEOF())
            rs->MoveLast();
    } else if (w == QLatin1String("previous") || w == QLatin1String("prev")) {
        rs->MovePrevious();
        if (rs->isBOF())
            rs->MoveFirst();
    } else {
        throw RuntimeError(Err::InvalidPropertyValue,
                           QStringLiteral("The data control %1 has no arrow \"%2\".").arg(objectName(), where));
    }
}

void DataControl::showCurrent()
{
    if (!m_set)
        return;
    const bool onRecord = m_set->recordNumber() >= 1 && !m_set->isEOF();
    // Fields were checked when the set was opened; this runs from the set's signal and must not throw.
    for (const auto &b : std::as_const(m_bound)) {
        if (!b.first || !m_set->hasField(b.second))
            continue;
        if (onRecord)
            b.first->setText(m_set->fieldText(b.second));
        else
            b.first->setText(QString());
    }
}
