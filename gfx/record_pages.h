// The video pages as the page target of the record buffer (data/records.h).
#pragma once

// Start-up: lets the record buffer read and write the pixels of video pages.
void record_pages_install();
