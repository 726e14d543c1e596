#include "data/Data_Users.h"

#include <cmath>

namespace {
constexpr const char* kKey = "dataTable";
}

Data_Users::Data_Users() : dataTable(rt::LocalStore::open("dataTable")) {
    setupUsersFirstTime();
}

rt::StoreValue::List Data_Users::defaultRecord() {
    rt::StoreValue::List record(ENTRIES, rt::StoreValue(0));
    record[PLACE] = 15;
    record[COLORING] = "classification";
    record[TEMPERATURE] = "celsius";
    return record;
}

void Data_Users::setupUsersFirstTime() {
    // A value under the key that is not a list is not a record either.
    if (dataTable->get(kKey).isList()) return;
    dataTable->set(kKey, defaultRecord());
    saveUserData();
}

void Data_Users::saveUserData() {}

void Data_Users::saveData() {
    dataTable->save();
}

void Data_Users::clearAllUsers() {
    dataTable->clear();
    dataTable->save();
}

void Data_Users::setFirstTimeView() {
    setEntry(FIRST_VIEW, 1);
    saveData();
}

void Data_Users::toggleSound() {
    setEntry(SOUND_OFF, number(SOUND_OFF) == 0 ? 1 : 0);
    saveData();
}

void Data_Users::changeTemperature(const std::string& temperature) {
    setEntry(TEMPERATURE, temperature);
    saveData();
}

rt::StoreValue::List Data_Users::record() const {
    rt::StoreValue value = dataTable->get(kKey);
    return value.isList() ? value.list() : rt::StoreValue::List{};
}

const rt::StoreValue& Data_Users::entry(int index) const {
    static const rt::StoreValue kNone;
    // Read in place: the stored record may be large and is read at every frame.
    auto stored = dataTable->values().find(kKey);
    if (stored == dataTable->values().end()) return kNone;
    const rt::StoreValue::List& list = stored->second.list();
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)] : kNone;
}

int Data_Users::number(int index) const {
    // A stored number beyond int (1e26, written by hand) reads as a missing entry does.
    double value = entry(index).number();
    return std::fabs(value) < 2147483647.0 ? int(value) : 0;
}

std::string Data_Users::text(int index) const {
    return entry(index).text();
}

void Data_Users::setEntry(int index, const rt::StoreValue& value) {
    if (index < 0) return;
    rt::StoreValue::List list = record();
    // A short record grows with zeros rather than losing the write.
    if (size_t(index) >= list.size()) list.resize(size_t(index) + 1, rt::StoreValue(0));
    list[size_t(index)] = value;
    dataTable->set(kKey, list);
}
