#pragma once
// CNetwork: a connectivity check. Nothing in the game asks it today; it is here for a caller that
// must know before it tries.
//
// HasInternet blocks the calling thread until the probe address answers or the check's own time
// limit (kTimeLimitSeconds) runs out — far shorter than a web client's default, so a stalled
// network costs a frame hitch of seconds, not half a minute. The probe address is the one the app
// was given (engine::NetworkProbe::address(), from --promo-base) or else the build's well-known
// site.
//
//   if (CNetwork::HasInternet()) { ... }

class CNetwork {
public:
    CNetwork() = delete;

    static constexpr float kTimeLimitSeconds = 3.0f;   ///< name lookup, connect and answer together

    /// True when the probe address answers with a status below 400 in time; false for any failure
    /// (no network, a name that does not resolve, a refused connection, an HTTP error, the time
    /// limit). Nothing is logged.
    static bool HasInternet();
};
