/*
 * Checks that FieldExists reports whether a key is present, ignoring letter case, on both parsed
 * query fields and parsed request headers, including a field with an empty value and the empty
 * key.
 */
#include "server/http/request/field_exists.h"

#include <gtest/gtest.h>

#include "server/http/request/request_parsing.h"

namespace server::http {
namespace {

TEST(FieldExistsTest, AnswersByKeyIgnoringCase) {
    QueryFields fields = ParseFields("ID=3&Key=abc&empty=");
    EXPECT_TRUE(FieldExists(fields, "ID"));
    EXPECT_TRUE(FieldExists(fields, "id"));
    EXPECT_FALSE(FieldExists(fields, "IDX"));
    EXPECT_TRUE(FieldExists(fields, "EMPTY"));  // present with an empty value
    EXPECT_FALSE(FieldExists(fields, ""));
}

TEST(FieldExistsTest, WorksOnRequestHeaders) {
    RequestHeaders headers = ParseHeaders("GET / HTTP/1.0\r\nAuthorization: Basic x");
    // The request line is stored under the empty key, so an empty name is found among headers but
    // not among query fields.
    EXPECT_TRUE(FieldExists(headers, ""));
    EXPECT_TRUE(FieldExists(headers, "AUTHORIZATION"));
    EXPECT_FALSE(FieldExists(headers, "Cookie"));
}

}  // namespace
}  // namespace server::http
