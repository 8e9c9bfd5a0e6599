# A private CUPS scheduler for the print tests, with a PDF printer (cups-pdf) as its default.
# Its configuration, spool and logs live in the rig folder and it listens on a socket there
# only; the tests reach it through CUPS_SERVER. QUORVEX_PDF_DIR tells them where cups-pdf
# puts the files of the user running the tests.
start_cups() {
    CUPS_DIR="$QUORVEX_RIG/cups"
    CUPS_SOCKET="$CUPS_DIR/cups.sock"
    mkdir -p "$CUPS_DIR"/etc/ppd "$CUPS_DIR"/spool/tmp "$CUPS_DIR"/cache "$CUPS_DIR"/state/certs "$CUPS_DIR"/log
    cat >"$CUPS_DIR/etc/cups-files.conf" <<CONF
ServerRoot $CUPS_DIR/etc
RequestRoot $CUPS_DIR/spool
TempDir $CUPS_DIR/spool/tmp
CacheDir $CUPS_DIR/cache
StateDir $CUPS_DIR/state
ErrorLog $CUPS_DIR/log/error_log
AccessLog $CUPS_DIR/log/access_log
PageLog $CUPS_DIR/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
SystemGroup root
FileDevice No
CONF
    cat >"$CUPS_DIR/etc/cupsd.conf" <<CONF
LogLevel warn
Listen $CUPS_SOCKET
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    # Started directly (not through a function) so that $! is the scheduler (or its sudo).
    local runner=()
    [ "$(id -u)" -eq 0 ] || runner=(sudo)
    "${runner[@]}" /usr/sbin/cupsd -f -c "$CUPS_DIR/etc/cupsd.conf" -s "$CUPS_DIR/etc/cups-files.conf" \
        >"$CUPS_DIR/log/cupsd.out" 2>&1 &
    CUPS_PID=$!
    local up=
    for _ in $(seq 100); do
        if lpstat -h "$CUPS_SOCKET" -r 2>/dev/null | grep -q 'is running'; then
            up=1
            break
        fi
        sleep 0.1
    done
    if [ -z "$up" ]; then
        log "cupsd did not come up:"
        cat "$CUPS_DIR/log/cupsd.out" "$CUPS_DIR/log/error_log" >&2 2>/dev/null || true
        return 1
    fi
    as_root lpadmin -h "$CUPS_SOCKET" -p QuorvexPDF -E -v cups-pdf:/ \
        -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
    as_root lpadmin -h "$CUPS_SOCKET" -d QuorvexPDF
    export CUPS_SERVER="$CUPS_SOCKET"

    # cups-pdf writes to its "Out" folder, where ${HOME} is the home of the user who printed
    # as the password database has it (not $HOME, which the test run changes).
    local out user_home
    out=$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
    out=${out:-'${HOME}/PDF'}
    user_home=$(getent passwd "$(id -un)" | cut -d: -f6)
    QUORVEX_PDF_DIR=${out//'${HOME}'/$user_home}
    export QUORVEX_PDF_DIR
}

stop_cups() {
    [ -n "${CUPS_PID:-}" ] || return 0
    as_root kill "$CUPS_PID" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$CUPS_PID" 2>/dev/null || break
        sleep 0.1
    done
    wait "$CUPS_PID" 2>/dev/null || true
    unset CUPS_PID CUPS_SERVER
}
