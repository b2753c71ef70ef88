// The engine's store file lives in an IndexedDB-backed folder (/store). After a frame that set a
// key, and when the page is hidden, the folder is written to IndexedDB; a set is durable once
// that write calls back (one transaction, a few milliseconds after the frame). Writes run one at
// a time. Each finished write is announced to the site's other pages, which close their store,
// pull the file and open it again before their next frame, so that their next set goes into a
// file that holds this page's keys. (Two pages writing within the same few milliseconds can
// still lose one's keys: the folder is written whole.)

const kChannel = 'bunnyworks-store';

export class StoreSync {
  constructor(game) {
    this.game = game;
    this.writing = false;
    this.again = false;   // a write was asked for while one ran
    this.pulling = false;
    this.heardWhileWriting = false;
    this.writes = 0;      // finished writes
    this.durable = '';    // the store's keys as the last finished write found them (key=value lines)
    this.failed = false;
    this.channel = globalThis.BroadcastChannel ? new BroadcastChannel(kChannel) : null;
    this.tab = Math.random().toString(36).slice(2);
  }

  // Fills the folder from IndexedDB before the game opens its store.
  async open() {
    this.game.mountStore();
    try {
      await this.game.syncStore(true);
    } catch (error) {
      console.error(`store: cannot read IndexedDB, playing with an empty store: ${error}`);
    }
    if (this.channel) this.channel.onmessage = (e) => this.heard(e.data);
    askPersistentStorage();
  }

  push() {
    if (this.writing || this.pulling) {
      this.again = true;
      return;
    }
    this.writing = true;
    const keys = this.game.storeDump();  // the write takes these along, or newer ones
    this.game.syncStore(false).then(
        () => {
          this.writes += 1;
          this.durable = keys;
          if (this.failed) console.log('store: IndexedDB writes again');
          this.failed = false;
          this.channel?.postMessage({tab: this.tab, writes: this.writes});
        },
        (error) => {
          // The file keeps the sets; the next write takes them along.
          if (!this.failed) console.error(`store: cannot write to IndexedDB: ${error}`);
          this.failed = true;
        }).finally(() => {
          this.writing = false;
          if (this.heardWhileWriting) this.pull();
          else this.next();
        });
  }

  next() {
    if (!this.again) return;
    this.again = false;
    this.push();
  }

  heard(message) {
    if (message?.tab === this.tab) return;
    if (this.writing || this.again) this.heardWhileWriting = true;
    else this.pull();
  }

  // Another page's file in place of this one's, with no frame in between.
  pull() {
    this.heardWhileWriting = false;
    if (this.pulling) return;
    this.pulling = true;
    const closed = this.game.detachStore();
    this.game.syncStore(true).catch((error) => {
      console.error(`store: cannot read another page's keys: ${error}`);
    }).finally(() => {
      if (closed && !this.game.attachStore()) console.error('store: cannot open the store again');
      this.pulling = false;
      this.next();
    });
  }
}

// Asks the browser to keep the site's storage under pressure; a browser may say no.
async function askPersistentStorage() {
  if (!navigator.storage?.persist) return false;
  try {
    return (await navigator.storage.persisted()) || (await navigator.storage.persist());
  } catch {
    return false;
  }
}
