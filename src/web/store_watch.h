// Whether the game wrote to the store's folder: the page keeps that folder in the browser's
// storage and copies it there after each frame that wrote (and when the page is hidden).
#pragma once

namespace bw {

// From now on, writes, truncations, renames and removals under `folder` are noted; the first
// call of take_store_written() says true, for what the start wrote.
void watch_store_folder(const char* folder);
// True when something under the folder changed since the last call.
bool take_store_written();

}  // namespace bw
