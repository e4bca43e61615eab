/*
 * Checks that an object made by the factory outlines itself by its registered name, and that a
 * PrintException keeps its trail of places.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "varnapi/print2/object_factory.h"
#include "varnapi/print2/print_exception.h"

namespace varn::print2 {
namespace {

class Plain final : public BaseObject {};

/// Follows its class name with what it holds.
class Holding final : public BaseObject {
 public:
  std::string dump() const override { return BaseObject::dump() + " 42"; }
};

template <class T>
class Allocator final : public ObjectAllocatorBase {
  // Nothing here is told the registered name, so the object can only get it from the factory after
  // it is made.
  std::unique_ptr<BaseObject> createInstance() const override { return std::make_unique<T>(); }
};

TEST(BaseObject, OutlinesItselfByTheClassNameThatTheFactoryMadeItUnder) {
  ObjectFactory classes;
  classes.registerClass("Einfach", std::make_unique<Allocator<Plain>>());
  // The same class under a second name shows that the name belongs to the registration, not to the
  // type.
  classes.registerClass("Zweitname", std::make_unique<Allocator<Plain>>());
  classes.registerClass("MitDaten", std::make_unique<Allocator<Holding>>());
  EXPECT_EQ(classes.create("Einfach")->dump(), "Einfach");
  EXPECT_EQ(classes.create("Zweitname")->getClassName(), "Zweitname");
  EXPECT_EQ(classes.create("MitDaten")->dump(), "MitDaten 42");
  // Made without the factory, an object has an empty name.
  EXPECT_EQ(Plain().dump(), "");
}

TEST(PrintException, KeepsWhereItWasRaisedAndWhereItWasHandedOn) {
  PrintException error("abgebrochen", "fixation", 97);
  error.addToStack("engine", 12);
  error.addToStack("driver", 3);
  // The place of raising comes first, then the others in the order they were added; the source
  // file and line below stay those of the first entry.
  EXPECT_EQ(error.getExceptionStack(), (std::vector<PrintException::StackEntry>{
                                           {"fixation", 97}, {"engine", 12}, {"driver", 3}}));
  EXPECT_EQ(error.getSourceFile(), "fixation");
  EXPECT_EQ(error.getLine(), 97);
  EXPECT_EQ(error.getMessage(), "abgebrochen");
  EXPECT_STREQ(error.what(), "abgebrochen");
}

}  // namespace
}  // namespace varn::print2
