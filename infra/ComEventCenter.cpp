/*
 * Keeps the static table that maps an event type to its one handler list, and reports misuse of
 * it. Lookup, cleanup after a removal and clearing work on that table, while the throwing helpers
 * fill event and type names into a message and raise EventCenterException.
 */
#include "infra/ComEventCenter.h"

#include <initializer_list>
#include <string_view>

std::map<ComEventTypeEnum, std::unique_ptr<ComEventCenter::HandlerListBase>>
    ComEventCenter::m_EventTable;

namespace {

// Replaces each "{i}" of the message pattern by values[i] (i a single digit).
std::string FillPlaceholders(std::string_view pattern,
                             std::initializer_list<std::string_view> values) {
    std::string text;
    // With "x{1}y" and the values "a", "b", the brace at 1 selects "b"; adding 2 here plus the
    // loop's own step moves on to "y", giving "xby". Inserted text is not scanned again.
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        // The length test comes before the reads of at + 1 and at + 2, so a brace near the end is
        // copied as plain text.
        const bool isPlaceholder = pattern[at] == '{' && at + 2 < pattern.size() &&
                                   pattern[at + 1] >= '0' && pattern[at + 1] <= '9' &&
                                   pattern[at + 2] == '}';
        // values.size() stands for "no placeholder". A number without a value, such as "{7}" with
        // three values, takes the same path and stays in the text as written.
        const std::size_t index = isPlaceholder ? pattern[at + 1] - '0' : values.size();
        if (index < values.size()) {
            text += values.begin()[index];
            at += 2;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

}  // namespace

// Destroys the handler lists too, so pointers obtained from FindEntry are invalid afterwards.
void ComEventCenter::Clear() {
    m_EventTable.clear();
}

// Drops the entry once its list is empty, after which FindEntry returns null for the event again.
// An event without an entry is ignored. The erase destroys the list, so a caller must not use its
// pointer afterwards.
void ComEventCenter::OnListenerRemoved(ComEventTypeEnum eventType) {
    const auto entry = m_EventTable.find(eventType);
    if (entry != m_EventTable.end() && entry->second->Empty()) {
        m_EventTable.erase(entry);
    }
}

// The table keeps ownership; the pointer is good until the entry is erased or the table cleared.
ComEventCenter::HandlerListBase* ComEventCenter::FindEntry(ComEventTypeEnum eventType) {
    const auto entry = m_EventTable.find(eventType);
    return entry == m_EventTable.end() ? nullptr : entry->second.get();
}

// The order of the values must match the message: {0} the event, {1} the registered type, {2} the
// type being added.
void ComEventCenter::ThrowAddTypeMismatch(ComEventTypeEnum eventType,
                                          const std::string& registeredType,
                                          const std::string& addedType) {
    throw EventCenterException(FillPlaceholders(
        "尝试为事件{0}添加不同类型的委托，当前事件所对应的委托是{1}，要添加的委托类型为{2}",
        {ComEventTypeName(eventType), registeredType, addedType}));
}

void ComEventCenter::ThrowNoEntry(ComEventTypeEnum eventType) {
    throw EventCenterException(
        FillPlaceholders("移除监听错误：没有事件码{0}", {ComEventTypeName(eventType)}));
}

void ComEventCenter::ThrowRemoveTypeMismatch(ComEventTypeEnum eventType,
                                             const std::string& registeredType,
                                             const std::string& removedType) {
    throw EventCenterException(FillPlaceholders(
        "移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}",
        {ComEventTypeName(eventType), registeredType, removedType}));
}

void ComEventCenter::ThrowBroadcastTypeMismatch(ComEventTypeEnum eventType) {
    throw EventCenterException(FillPlaceholders("广播事件错误：事件{0}对应委托具有不同的类型",
                                                {ComEventTypeName(eventType)}));
}
