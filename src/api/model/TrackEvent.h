/*
 * Describes one usage event: what happened, to which kind of content, and a list of named
 * attributes. The two enums have an overload of wireTexts() each, chosen by the type of the
 * argument, and fields() lists the members with their wire names.
 */
#pragma once

#include "api/model/Field.h"
#include "api/model/TrackEvent_event_attributes_inner.h"

namespace org::openapitools::client::model
{

/** A usage event. */
struct TrackEvent : ModelBase
{
    enum class Event_typeEnum
    {
        login,
        logout,
        first_open,
        screen_view,
        select_content,
        timer
    };

    // The texts repeat the order of the enumerators, so select_content, with value 4, is the fifth
    // in both lists. Inserting an enumerator in the middle shifts those after it; the texts and
    // the 6 must change with it.
    friend constexpr EnumTexts<6> wireTexts(Event_typeEnum)
    {
        return {"Event_typeEnum", {"login", "logout", "first_open", "screen_view", "select_content", "timer"}};
    }

    // compensation and compensations are two values with two texts, 5 and 6, so a single letter
    // decides which one is sent.
    enum class Content_typeEnum
    {
        room,
        headphone,
        binauralprofile,
        speaker,
        application,
        compensation,
        compensations
    };

    friend constexpr EnumTexts<7> wireTexts(Content_typeEnum)
    {
        return {"Content_typeEnum",
                {"room", "headphone", "binauralprofile", "speaker", "application", "compensation", "compensations"}};
    }

    Field<Event_typeEnum> event_type;
    Field<Content_typeEnum> content_type;
    Field<Text> content_name;
    Field<std::int32_t> content_id;
    // Each attribute is a pair of texts, so a number has to be written out as text before it is
    // added.
    Field<Models<TrackEvent_event_attributes_inner>> event_attributes;
    Field<std::int32_t> user_id;
    Field<Text> cookie;

private:
    std::span<const WireField> fields() const override
    {
        static constexpr std::array table{
            wire<&TrackEvent::event_type>("event_type"),
            wire<&TrackEvent::content_type>("content_type"),
            wire<&TrackEvent::content_name>("content_name"),
            wire<&TrackEvent::content_id>("content_id"),
            wire<&TrackEvent::event_attributes>("event_attributes"),
            wire<&TrackEvent::user_id>("user_id"),
            wire<&TrackEvent::cookie>("cookie"),
        };
        return table;
    }
};

} // namespace org::openapitools::client::model
