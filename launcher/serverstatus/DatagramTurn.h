// One turn of reading a UDP socket, bounded so the window gets its turn too.
#pragma once

#include "launcher/serverstatus/StatusReply.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

// Datagrams read in one go before the event loop runs again.
inline constexpr int kReadsPerTurn = 256;

enum class TurnEnd {
    // The socket had nothing more.
    Drained,
    // The turn's reads ran out: call again from the event loop.
    More,
    // take asked to stop (the reader was cancelled).
    Stopped,
};

// Reads until the socket is empty, take returns false, or kReadsPerTurn reads.
// It reads rather than asking hasPendingDatagrams() first: a refused request
// (an ICMP error) makes that answer false once while datagrams still wait, and a
// socket that is not read then gets no further readyRead.
template <class Take> TurnEnd ReadDatagramTurn(QUdpSocket *socket, Take take)
{
    for (int reads = 0; reads < kReadsPerTurn; ++reads) {
        const QNetworkDatagram datagram = socket->receiveDatagram(kMaxDatagramBytes + 1);
        if (!datagram.isValid()) {
            if (socket->error() == QAbstractSocket::ConnectionRefusedError) continue;
            return TurnEnd::Drained;
        }
        if (!take(datagram)) return TurnEnd::Stopped;
    }
    return TurnEnd::More;
}
