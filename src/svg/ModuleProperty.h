// The diagram module's property classes: one class per PropertyType that holds values, each a
// Kirvano::Property carrying its id. The module defines no operations on them beyond their
// fields; MoveProperty, AddStoneProperty, PlayerProperty and IllegalProperty are the ones that
// act on a board (isExecuting).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "svg/GoPoint.h"
#include "svg/ModuleMoves.h"
#include "svg/PropID.h"

namespace Kirvano {

class Property {
  public:
    explicit Property(PropID id) : propID(id) {}
    virtual ~Property() = default;
    // A copy of the same class and values.
    virtual std::unique_ptr<Property> copy() const { return std::make_unique<Property>(*this); }
    // Whether the property acts on a board position.
    virtual bool isExecuting() const { return false; }

    PropID propID;  // the kind
};

// Copy for a class derived from Property through CRTP-free boilerplate.
#define KIRVANO_PROPERTY_COPY(Class) \
    std::unique_ptr<Property> copy() const override { return std::make_unique<Class>(*this); }

class IntProperty : public Property {
  public:
    IntProperty(PropID id, int64_t v) : Property(id), value(v) {}
    KIRVANO_PROPERTY_COPY(IntProperty)
    int64_t value;  // the number
};

class MultipleProperty : public IntProperty {
  public:
    using IntProperty::IntProperty;
    KIRVANO_PROPERTY_COPY(MultipleProperty)
};

class MoveProperty : public Property {
  public:
    MoveProperty(PropID id, GoMove m) : Property(id), move(m) {}
    KIRVANO_PROPERTY_COPY(MoveProperty)
    bool isExecuting() const override { return true; }
    GoMove move;  // point and player
};

class ListProperty : public Property {
  public:
    ListProperty(PropID id, std::vector<GoPoint> points) : Property(id), list(std::move(points)) {}
    KIRVANO_PROPERTY_COPY(ListProperty)
    std::vector<GoPoint> list;  // the points, in order
};

class AddStoneProperty : public ListProperty {
  public:
    using ListProperty::ListProperty;
    KIRVANO_PROPERTY_COPY(AddStoneProperty)
    bool isExecuting() const override { return true; }
};

class IllegalProperty : public ListProperty {
  public:
    using ListProperty::ListProperty;
    KIRVANO_PROPERTY_COPY(IllegalProperty)
    bool isExecuting() const override { return true; }
};

class PlayerProperty : public Property {
  public:
    PlayerProperty(PropID id, BlackWhite p) : Property(id), player(p) {}
    KIRVANO_PROPERTY_COPY(PlayerProperty)
    bool isExecuting() const override { return true; }
    BlackWhite player;  // the side to play
};

class StringProperty : public Property {
  public:
    StringProperty(PropID id, std::string v) : Property(id), value(std::move(v)) {}
    KIRVANO_PROPERTY_COPY(StringProperty)
    std::string value;  // UTF-8 text
};

class ResultProperty : public StringProperty {
  public:
    using StringProperty::StringProperty;
    KIRVANO_PROPERTY_COPY(ResultProperty)
};

class SimpleProperty : public Property {
  public:
    using Property::Property;
    KIRVANO_PROPERTY_COPY(SimpleProperty)
};

class ValueProperty : public Property {
  public:
    ValueProperty(PropID id, double v) : Property(id), value(v) {}
    KIRVANO_PROPERTY_COPY(ValueProperty)
    double value;  // the number
};

class TimeProperty : public Property {
  public:
    TimeProperty(PropID id, double v) : Property(id), value(v) {}
    KIRVANO_PROPERTY_COPY(TimeProperty)
    double value;  // seconds
};

class TimeTextProperty : public TimeProperty {
  public:
    TimeTextProperty(PropID id, double v, std::string text)
        : TimeProperty(id, v), textValue(std::move(text)) {}
    KIRVANO_PROPERTY_COPY(TimeTextProperty)
    std::string textValue;  // the time as written
};

class UnknownProperty : public Property {
  public:
    UnknownProperty(std::string l, std::string v)
        : Property(PropID::unknown), label(std::move(l)), value(std::move(v)) {}
    KIRVANO_PROPERTY_COPY(UnknownProperty)
    std::string label;  // SGF identifier as read
    std::string value;  // raw value text
};

#undef KIRVANO_PROPERTY_COPY

}  // namespace Kirvano
