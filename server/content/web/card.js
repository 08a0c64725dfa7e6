// Plays a card's messages in turn: each shows its author's background and character and speaks its voice.
(function () {
  'use strict';
  var data = JSON.parse(document.getElementById('card-data').textContent);
  var messages = data.messages || [];
  var background = document.getElementById('background');
  var character = document.getElementById('character');
  var speaker = document.getElementById('speaker');
  var button = document.getElementById('play');
  var items = document.querySelectorAll('#messages li');
  var voice = new Audio();
  var loop = new Audio();
  loop.loop = true;
  loop.volume = 0.35;
  var index = -1;
  var pending = 0;

  function loaded() {
    pending -= 1;
    if (pending <= 0) document.body.setAttribute('data-ready', '1');
  }

  function show(i) {
    var message = messages[i];
    pending = 2;
    background.onload = loaded;
    character.onload = loaded;
    background.src = message.background;
    character.src = message.character;
    speaker.textContent = message.name;
    for (var k = 0; k < items.length; k += 1) items[k].className = k === i ? 'speaking' : '';
  }

  function finish() {
    voice.pause();
    loop.pause();
    index = -1;
    button.textContent = 'Play again';
    button.disabled = false;
    document.body.setAttribute('data-state', 'done');
  }

  function next() {
    index += 1;
    if (index >= messages.length) {
      finish();
      return;
    }
    var message = messages[index];
    show(index);
    if (message.sound) {
      if (loop.getAttribute('src') !== message.sound) loop.src = message.sound;
      loop.play().catch(function () {});
    } else {
      loop.pause();
    }
    voice.src = message.voice;
    voice.play().then(function () {
      document.body.setAttribute('data-state', 'playing');
      button.disabled = true;
    }).catch(function () {
      // The browser wants a tap first: the button starts the card.
      index = -1;
      button.disabled = false;
      document.body.setAttribute('data-state', 'waiting');
    });
  }

  voice.addEventListener('ended', next);
  voice.addEventListener('error', next);
  button.addEventListener('click', function () {
    index = -1;
    next();
  });
  if (messages.length === 0) {
    speaker.textContent = 'No messages yet';
    button.disabled = true;
    document.body.setAttribute('data-ready', '1');
  } else {
    show(0);
    next();
  }
})();
