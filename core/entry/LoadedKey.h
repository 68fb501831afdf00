#pragma once
// The key of the record (or list) an entry screen loaded, held apart from the key boxes
// that show it. Every command that writes, stamps, prints or exports takes its key from
// here, so a box edited since the load can never send a save to another record. The
// moment a watched box no longer names the loaded key, the key is dropped and dropped()
// fires once: the screen then ends "수정" and empties what belonged to the old key.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

class TLoadedKey : public QObject
{
    Q_OBJECT
public:
    explicit TLoadedKey(QObject *parent = nullptr);

    // The boxes that name the key, in key order: QLineEdit, QComboBox (its current text),
    // QAbstractSpinBox (its text) or QDateTimeEdit. Values are compared trimmed.
    void watch(const QList<QWidget *> &boxes);
    // What the boxes show now, trimmed.
    QStringList boxValues() const;

    // The key the boxes show now is loaded.
    void load();
    // A key given by the screen (one not shown in watched boxes, or shown differently).
    void load(const QStringList &values);
    // Nothing is loaded; dropped() does not fire.
    void clear();

    bool isLoaded() const { return m_loaded; }
    QStringList values() const { return m_values; }
    // Part i of the loaded key; empty when nothing is loaded.
    QString value(int i) const { return m_loaded && i >= 0 && i < m_values.size() ? m_values.at(i) : QString(); }
    // The parts joined (empty when nothing is loaded).
    QString joined(const QString &separator = {}) const { return m_loaded ? m_values.join(separator) : QString(); }
    // The boxes still name the loaded key (false when nothing is loaded).
    bool boxesName() const;
    // Compares the boxes with the loaded key now, for boxes a screen set with their
    // signals blocked; drops the key (and fires dropped()) when they no longer name it.
    void check();

signals:
    void dropped();

private:

    QList<QWidget *> m_boxes;
    QStringList m_values;
    bool m_loaded = false;
};
