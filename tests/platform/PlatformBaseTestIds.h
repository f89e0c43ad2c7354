/*
 * Numbers the strings that the LoadString test asks for; 203 must stay without one.
 */
#pragma once

#define IDS_TEST_SHORT 201
#define IDS_TEST_LONG 202
#define IDS_TEST_MISSING 203
