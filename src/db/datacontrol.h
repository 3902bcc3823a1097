#pragma once

#include <QPointer>
#include <QWidget>

#include "util/controls.h"
#include <memory>

class RecordSet;
class QLabel;
class QToolButton;
class TextBox;

// A data control: a caption between first/previous/next/last arrows over a record set, with bound text
// boxes that follow the current record. Opens its database by bare name (App::dataFile).
class DataControl : public QWidget
{
    Q_OBJECT
    CALORA_CONTROL_PROPERTIES
public:
    explicit DataControl(const QString &name, QWidget *parent = nullptr);
    ~DataControl() override;

    QString caption() const;
    void setCaption(const QString &c);
    void setBackColor(const QColor &c);
    QColor backColor() const;
    void setReadOnly(bool on) { m_readOnly = on; }

    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &bareName) { m_databaseName = bareName; }
    QString recordSource() const { return m_recordSource; }
    void setRecordSource(const QString &table) { m_recordSource = table; }
    // Opens (or re-opens) the record set; throws RuntimeError 3024/3078 as RecordSet does.
    void Refresh();
    // The open record set, opened on first use.
    RecordSet *Recordset();

    // A text box that shows a field of the current record.
    void bind(TextBox *box, const QString &field);

    // The arrows, for scripts: "first", "previous", "next", "last".
    void navigate(const QString &where);

    // Whether a record set is open.
    bool isOpen() const { return bool(m_set); }

    // An active search shows so by a thick frame in a colour that reads on its back colour, not by the colour
    // alone.
    void setMarked(bool on);
    bool isMarked() const { return m_marked; }
    // Records a Page Up or Page Down steps over.
    static constexpr int PageRecords = 10;

signals:
    // The current record moved (arrows, find, move).
    void Reposition();
    // A (new) record set was opened by Refresh.
    void recordSetChanged(RecordSet *set);

protected:
    // While it has the focus the arrow keys step through the records as its arrows do, Page Up and Page Down
    // step a page, Home and End go to the first and last record.
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void showCurrent();
    void step(int records);

    QString m_databaseName;
    QString m_recordSource;
    bool m_readOnly = true;
    std::unique_ptr<RecordSet> m_set;
    QList<QPair<QPointer<TextBox>, QString>> m_bound;
    QLabel *m_caption;
    QToolButton *m_first, *m_prev, *m_next, *m_last;
    bool m_marked = false;
    QString m_spokenCaption;
};
