#pragma once
// The bounds of one download (see core/net/BoundedDownload.h).

#include <QtGlobal>

// Why a download was cut off before the server finished it.
enum class TDownloadStop { None, TooLarge, Deadline, Stalled };

// The bounds of one download. Past any of them the transfer is aborted and fails.
struct TDownloadLimits {
    // More bytes than this, announced by Content-Length or received, fail it (-1: no bound).
    qint64 maxBytes = -1;
    // The whole download, from the request to the last byte, ends by then (0: no deadline).
    int deadlineMs = 0;
    // Fewer than stallBytes received in any stallMs fail it: a server that sends a byte now
    // and then cannot hold the transfer open for ever (0: no such check).
    int stallMs = 60000;
    qint64 stallBytes = 16 * 1024;
    // When given, why the download was cut off (None when it was not).
    TDownloadStop *stopped = nullptr;
};
