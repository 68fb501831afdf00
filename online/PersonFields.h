#pragma once
// The person-in-charge fields of the online entry screens: the name the user types and the
// employee number, team code, team name and division code it finds.

class QLineEdit;
class TMsgForm;

struct TPersonFields {
    QLineEdit *aenm = nullptr, *aesb = nullptr, *tmcd = nullptr, *tmnm = nullptr, *bncd = nullptr;

    // Enter in the name: an empty name opens the employee look-up (slot 0) for form; a
    // typed one is searched, and a single match fills the fields while no employee number
    // stands yet (several matches have opened the look-up already). True when an employee
    // number stands afterwards.
    bool enter(TMsgForm *form) const;
    // Another name typed is another person: the found codes no longer hold.
    void clearOnEdit() const;
};
