// The user's settings as one record of 23 entries (selected place, colouring key,
// temperature key, layout, instructions-seen flag, sound-off flag, then 17 unused zeros)
// kept under "dataTable" in the local store "dataTable". Every writer changes an entry and
// saves at once; a record that lacks entries is read as 0 / "" there and never repaired.
#pragma once

#include <memory>
#include <string>

#include "runtime/event/EventSource.h"
#include "runtime/store/LocalStore.h"

class Data_Users : public rt::EventSource {
  public:
    static constexpr rt::EventKind DATA_SAVED = rt::EventKind::DataSaved;
    static constexpr rt::EventKind USER_DELETED = rt::EventKind::UserDeleted;

    // Entries of the settings record.
    static constexpr int PLACE = 0;
    static constexpr int COLORING = 1;
    static constexpr int TEMPERATURE = 2;
    static constexpr int LAYOUT = 3;
    static constexpr int FIRST_VIEW = 4;
    static constexpr int SOUND_OFF = 5;
    static constexpr int ENTRIES = 23;

    // Opens the store and creates the default record in memory when none is stored.
    Data_Users();

    std::shared_ptr<rt::LocalStore> dataTable;

    void setupUsersFirstTime();
    // Kept for the generic controller's save button; does nothing.
    void saveUserData();
    // Writes the store to disk now; the outcome is not reported (the record stays as changed).
    void saveData();
    // Deletes everything in the store, in memory and on disk.
    void clearAllUsers();
    void setFirstTimeView();
    void toggleSound();
    void changeTemperature(const std::string& temperature);

    // The whole record, and one entry of it (null when the record lacks it).
    rt::StoreValue::List record() const;
    const rt::StoreValue& entry(int index) const;
    int number(int index) const;
    std::string text(int index) const;
    // Changes one entry in memory; the caller saves.
    void setEntry(int index, const rt::StoreValue& value);

    static rt::StoreValue::List defaultRecord();
};
