#pragma once
// The base of every form that takes part in the program's work, and the message
// protocol between forms: a form addresses others by class name only, never by reference.

#include <QMutex>
#include <QString>
#include <QWidget>
#include <vector>

// Ordered name=value text pairs; names compare without regard to case.
// Values are text: typed access converts on every read and write.
class TValueList
{
public:
    QString Values(const QString &name) const;
    // Writing an empty value removes the entry.
    void setValues(const QString &name, const QString &value);

    int GetIntegers(const QString &name) const;
    void SetIntegers(const QString &name, int value);
    qint64 GetInt64s(const QString &name) const;
    void SetInt64s(const QString &name, qint64 value);
    double GetReals(const QString &name) const { return GetDoubles(name); }
    void SetReals(const QString &name, double value) { SetDoubles(name, value); }
    double GetDoubles(const QString &name) const;
    void SetDoubles(const QString &name, double value);
    void *GetPointers(const QString &name) const;
    void SetPointers(const QString &name, void *value);

    int GetTotalInteger() const;
    qint64 GetTotalInt64() const;
    double GetTotalReal() const { return GetTotalDouble(); }
    double GetTotalDouble() const;

    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    // Appends a raw entry ("name=value" or a bare name).
    void Add(const QString &text) { m_items.push_back({text, nullptr}); }
    QString Strings(int index) const { return m_items.at(size_t(index)).text; }
    QString Names(int index) const;

private:
    struct Entry {
        QString text;
        void *object;
    };
    int indexOfName(const QString &name) const;
    std::vector<Entry> m_items;
};

class TMsgForm : public QWidget
{
    Q_OBJECT
public:
    explicit TMsgForm(QWidget *parent = nullptr);
    ~TMsgForm() override;

    TValueList Params;

    // Code arrives upper-cased; params is the sender's own list, not a copy.
    virtual void ReceiveMsg(const QString &code, TValueList &params);

    // Delivers Params to every open form whose class name is exactly moduleName.
    void SendMsgTo(const QString &moduleName);
    void SendMsgToAll();
    // Sends the six command-button flags to the main window as "BTNSHOW".
    void Basic_Button(int add, int save, int cancel, int del, int print, int excel);
    // Basic_Button after the user's rights on this form have filtered the flags.
    void BtnShow(int add, int save, int cancel, int del, int print, int excel);

    QString className() const { return QString::fromLatin1(metaObject()->className()); }

    // The rights filter of BtnShow lives with the rights model; until it is installed
    // the flags pass unchanged.
    using BtnFilter = void (*)(const TMsgForm &form, int flags[6]);
    static void setBtnFilter(BtnFilter filter);

signals:
    void formClosed();

protected:
    void closeEvent(QCloseEvent *event) override;
};

// Registry of open forms in order of creation; every single operation is locked.
class TMsgFormList
{
public:
    static TMsgFormList &GetObject();

    void Add(TMsgForm *item);
    void Remove(TMsgForm *item);
    void Clear();
    int Count() const;
    // Throws std::out_of_range for an index outside the list.
    TMsgForm *Items(int index) const;

private:
    TMsgFormList() = default;
    mutable QMutex m_lock;
    std::vector<TMsgForm *> m_items;
};
